#include "text/training_text_choice.h"

#include <string>

#include "app/settings/settings.h"
#include "curriculum/user_data.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "text/import/phrase_marks.h"
#include "text/import/text_import.h"

namespace lumetra {

namespace {

constexpr const char* kChooseTitle = "訓練用テキストファイルの設定";
// Every file can be chosen under すべて表示; one that is not a ".tav" is imported.
constexpr const char* kChooseFilter = "テキスト (*.tav)|*.TAV|すべて表示|*.*";
constexpr const char* kChosenMissingMessage = "指定されたファイルが見つかりません。";
constexpr const char* kCheckCaption = "確認";
// A name that the CP932 user data file cannot hold would be stored as a different name.
constexpr const char* kFileNameMessage =
    "このファイルの名前には使えない文字が含まれています。\n別の名前のファイルを選んでください。";
constexpr const char* kPhraseMarksQuestion =
    "このファイルを訓練用テキストに取り込みます。\n"
    "文節ごとの区切り（/）を自動で入れますか？\n"
    "（区切りは行読みとブロック読みのまとまりになります）";

// file becomes the training text; false (and a message) when its name cannot be stored.
bool UseText(const std::filesystem::path& file) {
    const std::string stored = paths::ToStored(file);
    if (paths::FromStored(stored) != file) {
        host().MessageBox(kFileNameMessage, kCheckCaption, MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    UserData.UD_TEXT = stored;
    ContentsFolder = file.parent_path();
    return true;
}

// Imports source into a ".tav" and makes that the training text; the ".tav" or nothing.
std::optional<std::filesystem::path> ImportText(const std::filesystem::path& source) {
    // Imported texts go where the trainer may write: the run folder's contents folder, or the
    // learner's own one beside the settings of an installed trainer.
    const std::filesystem::path folder = WritableFolder() / "contents";
    const std::filesystem::path target = textimport::TavPathFor(source, folder);
    bool overwrite = false;
    if (paths::FileExists(target)) {
        if (host().MessageBox(textimport::OverwriteQuestion(target), kCheckCaption,
                              MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
            return std::nullopt;
        overwrite = true;
    }
    textimport::ImportOptions options;
    if (textimport::PhraseMarksAvailable()) {
        const MsgResult marks = host().MessageBox(kPhraseMarksQuestion, kCheckCaption,
                                                  MsgIcon::Question, MsgButtons::YesNoCancel);
        if (marks == MsgResult::Cancel) return std::nullopt;
        options.phraseMarks = marks == MsgResult::Yes;
    }
    const textimport::ImportResult r = textimport::ImportFile(source, folder, options, overwrite);
    if (r.status != textimport::ImportStatus::Ok) {
        host().MessageBox(textimport::ImportMessage(r), kCheckCaption, MsgIcon::Warning,
                          MsgButtons::Ok);
        return std::nullopt;
    }
    if (!UseText(r.output)) return std::nullopt;
    host().MessageBox(textimport::ImportMessage(r), kCheckCaption, MsgIcon::Information,
                      MsgButtons::Ok);
    return r.output;
}

}  // namespace

std::optional<std::filesystem::path> ChooseTrainingText() {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = kChooseTitle;
    request.filter = kChooseFilter;
    request.startFolder = ContentsFolder;
    request.fileName.clear();
    request.mustExist = true;
    const std::optional<std::filesystem::path> chosen = host().FileDialog(request);
    if (!chosen) return std::nullopt;
    if (!paths::FileExists(*chosen)) {
        host().MessageBox(kChosenMissingMessage, kCheckCaption, MsgIcon::Warning, MsgButtons::Ok);
        return std::nullopt;
    }
    const std::filesystem::path file = paths::Resolve(*chosen);
    if (!textimport::IsTavFile(file)) return ImportText(file);
    if (!UseText(file)) return std::nullopt;
    return file;
}

}  // namespace lumetra
