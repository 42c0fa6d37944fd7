/*
 * Turns the command line into a single import call and its outcome into messages and an exit code.
 * The arguments are read first, then the source is turned away if it is already a training text,
 * and only then does the import run, so bad arguments never reach the file system.
 */
#include "text/import/import_command.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "text/import/phrase_marks.h"
#include "text/import/text_import.h"

namespace lumetra::textimport {

namespace {

constexpr const char* kUsage = "usage: TAV2008 --import FILE [--phrase-marks] [--overwrite]\n";

}  // namespace

bool IsImportCommand(int argc, char** argv) {
    return argc >= 2 && std::string_view(argv[1]) == "--import";
}

int RunImportCommand(int argc, char** argv, const std::filesystem::path& contentsFolder) {
    std::filesystem::path source;
    ImportOptions options;
    bool overwrite = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--phrase-marks") {
            options.phraseMarks = true;
        } else if (a == "--overwrite") {
            overwrite = true;
        } else if (source.empty() && !a.starts_with("--")) {
            source = a;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (source.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (IsTavFile(source)) {
        std::fprintf(stderr, "TAV2008: %s is a training text already; nothing to import\n",
                     source.c_str());
        return 1;
    }
    // Missing MeCab is only a warning: the import goes on and can still return 0.
    if (options.phraseMarks && !PhraseMarksAvailable())
        std::fputs(
            "TAV2008: MeCab and its IPA dictionary are not installed; importing without "
            "phrase marks\n",
            stderr);

    const ImportResult r = ImportFile(source, contentsFolder, options, overwrite);
    if (r.status == ImportStatus::Ok) {
        std::printf("%s\n%s\n", ImportMessage(r).c_str(), r.output.c_str());
        return 0;
    }
    // Handled apart from other failures so that the message can name the file in the way and the
    // option that replaces it.
    if (r.status == ImportStatus::Exists) {
        std::fprintf(stderr, "TAV2008: %s exists; --overwrite replaces it\n", r.output.c_str());
        return 1;
    }
    std::fprintf(stderr, "TAV2008: %s\n", ImportMessage(r).c_str());
    return 1;
}

}  // namespace lumetra::textimport
