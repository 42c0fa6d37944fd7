#include "platform/fonts.h"

#include <harfbuzz/hb-ot.h>
#include <harfbuzz/hb.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTransform>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "platform/host.h"

namespace lumetra::fonts {

namespace {

// Families tried, in order, for a character the chosen face does not have (a kanji in a Latin
// face, say), as the old platform's font linking did.
const char* const kFallbackFamilies[] = {"Noto Serif CJK JP", "Noto Sans CJK JP", "IPAMincho",
                                         "IPAGothic", "DejaVu Sans"};

// Beyond this many rendered characters, or this many bytes of their pictures, the cache starts
// again. A text rarely uses 3000 characters; the byte bound is what holds at large cells, where a
// character's picture (twice the cell square, for turned glyphs) takes 40 KB at 48 pixels.
constexpr size_t kMaxCachedCharacters = 8192;
constexpr size_t kMaxCachedBytes = size_t{16} << 20;

int QuarterTurn(int degrees) {
    int q = static_cast<int>(std::lround(degrees / 90.0)) % 4;
    if (q < 0) q += 4;
    return q * 90;
}

bool DrawsNothing(char32_t ch) {
    return ch < 0x21 || (ch >= 0x7F && ch < 0xA0) || ch == 0x3000 || ch == 0xFFFD || ch > 0x10FFFF;
}

// One installed font file at one pixel size, with its HarfBuzz counterpart reading the same
// tables through Qt.
struct Face {
    QRawFont raw;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;
    int upem = 1000;
    double emTop = 880;  // ideographic em-box top above the baseline, font units

    explicit Face(const QRawFont& r) : raw(r) {
        hbFace = hb_face_create_for_tables(&Face::Table, this, nullptr);
        upem = static_cast<int>(hb_face_get_upem(hbFace));
        if (upem <= 0) upem = 1000;
        hbFont = hb_font_create(hbFace);
        hb_font_set_scale(hbFont, upem, upem);
        hb_position_t top = 0;
        hb_ot_layout_get_baseline_with_fallback(
            hbFont, HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_TOP_OR_RIGHT, HB_DIRECTION_LTR,
            HB_TAG('h', 'a', 'n', 'i'), HB_TAG('J', 'A', 'N', ' '), &top);
        emTop = top > 0 ? top : upem * 0.88;
    }
    ~Face() {
        hb_font_destroy(hbFont);
        hb_face_destroy(hbFace);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    static hb_blob_t* Table(hb_face_t*, hb_tag_t tag, void* user) {
        auto* self = static_cast<Face*>(user);
        char name[5] = {};
        hb_tag_to_string(tag, name);
        auto* bytes = new QByteArray(self->raw.fontTable(name));
        if (bytes->isEmpty()) {
            delete bytes;
            return nullptr;
        }
        return hb_blob_create(bytes->constData(), static_cast<unsigned>(bytes->size()),
                              HB_MEMORY_MODE_READONLY, bytes,
                              [](void* p) { delete static_cast<QByteArray*>(p); });
    }

    bool Has(char32_t ch) const { return raw.supportsCharacter(static_cast<uint>(ch)); }
};

// With no font installed at all Qt hands out a stand-in that claims every character, has no
// tables and draws boxes (and whose family name cannot be asked for).
bool IsRealFont(const QRawFont& raw) {
    return raw.isValid() && !raw.fontTable("cmap").isEmpty();
}

std::unique_ptr<Face> MakeFace(const QString& family, int pixelSize) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(f);
    if (!IsRealFont(raw)) return nullptr;
    return std::make_unique<Face>(raw);
}

}  // namespace

void InstallFontSubstitutions() {
    const QStringList mincho{"Noto Serif CJK JP", "IPAMincho"};
    const QStringList gothic{"Noto Sans CJK JP", "IPAGothic"};
    // The proportional faces onto a proportional font where one is installed: Noto CJK's kana
    // and punctuation are full width, and texts laid out for the Windows faces run too long.
    const QStringList pgothic{"IPAPGothic", "Noto Sans CJK JP", "IPAGothic"};
    const QStringList pmincho{"IPAPMincho", "Noto Serif CJK JP", "IPAMincho"};
    for (const char* name : {"ＭＳ 明朝", "MS Mincho"}) QFont::insertSubstitutions(name, mincho);
    for (const char* name : {"ＭＳ Ｐ明朝", "MS PMincho"})
        QFont::insertSubstitutions(name, pmincho);
    for (const char* name : {"ＭＳ ゴシック", "MS Gothic"})
        QFont::insertSubstitutions(name, gothic);
    for (const char* name : {"ＭＳ Ｐゴシック", "MS PGothic", "MS UI Gothic", "メイリオ", "Meiryo"})
        QFont::insertSubstitutions(name, pgothic);
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans"});
}

QString ResolvedFamily(const QString& faceName) {
    QString name = faceName.startsWith('@') ? faceName.mid(1) : faceName;
    return QFontInfo(QFont(name)).family();
}

namespace {

// Whether a family, without Qt's merging of other fonts, has the characters the training screen
// needs most: a kana, a kanji and a full-width digit.
bool DrawsJapanese(const QString& family) {
    QFont f(family);
    f.setPixelSize(16);
    f.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(f);
    if (!IsRealFont(raw)) return false;
    for (char32_t ch : {U'あ', U'読', U'１'})
        if (!raw.supportsCharacter(static_cast<uint>(ch))) return false;
    return true;
}

}  // namespace

bool HasJapaneseFont() {
    for (const char* family : kFallbackFamilies)
        if (DrawsJapanese(QString::fromUtf8(family))) return true;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese))
        if (DrawsJapanese(family)) return true;
    return false;
}

bool WarnWhenNoJapaneseFont() {
    static bool checked = false;
    if (checked) return false;
    checked = true;
    if (HasJapaneseFont()) return false;
    // Also for a terminal: with no font at all even the box's Latin line reads as boxes.
    std::fprintf(stderr,
                 "TAV2008: No Japanese font found: install fonts-noto-cjk or fonts-ipafont.\n");
    host().MessageBox(kNoJapaneseFontText, "確認", MsgIcon::Warning, MsgButtons::Ok);
    return true;
}

struct ScreenFont::Impl {
    std::unique_ptr<Face> primary;
    std::vector<std::unique_ptr<Face>> fallbacks;  // made on first need, in kFallbackFamilies order
    bool fallbacksMade = false;
    std::unordered_map<uint64_t, Rendered> cache;
    size_t cachedBytes = 0;  // of the cached pictures
    Rendered nothing;

    Face* FaceFor(char32_t ch, int pixelSize) {
        if (primary && primary->Has(ch)) return primary.get();
        if (!fallbacksMade) {
            fallbacksMade = true;
            for (const char* family : kFallbackFamilies)
                if (auto f = MakeFace(family, pixelSize)) fallbacks.push_back(std::move(f));
        }
        for (auto& f : fallbacks)
            if (f->Has(ch)) return f.get();
        return nullptr;
    }
};

ScreenFont::ScreenFont(const QString& faceName, int cellSize, int escapement)
    : faceName_(faceName),
      vertical_(faceName.startsWith('@')),
      cell_(cellSize > 0 ? cellSize : 1),
      escapement_(QuarterTurn(escapement)),
      impl_(std::make_unique<Impl>()) {
    QString family = vertical_ ? faceName.mid(1) : faceName;
    if (family.isEmpty()) family = QFont().family();
    impl_->primary = MakeFace(family, cell_);
}

ScreenFont::~ScreenFont() = default;

QString ScreenFont::Family() const {
    return impl_->primary ? impl_->primary->raw.familyName() : QString();
}

QRect ScreenFont::CellAt(int x, int y) const {
    const int c = cell_;
    switch (escapement_) {
        case 90:
            return QRect(x, y - c, c, c);
        case 180:
            return QRect(x - c, y - c, c, c);
        case 270:
            return QRect(x - c, y, c, c);
        default:
            return QRect(x, y, c, c);
    }
}

const ScreenFont::Rendered& ScreenFont::Render(char32_t ch, QColor colour) {
    const uint64_t key = (uint64_t{ch} << 32) | colour.rgba();
    if (auto it = impl_->cache.find(key); it != impl_->cache.end()) return it->second;
    if (DrawsNothing(ch)) return impl_->nothing;
    Face* face = impl_->FaceFor(ch, cell_);
    if (!face) return impl_->nothing;
    if (impl_->cache.size() >= kMaxCachedCharacters || impl_->cachedBytes >= kMaxCachedBytes) {
        impl_->cache.clear();
        impl_->cachedBytes = 0;
    }

    // Shape the one character, top to bottom for a vertical face.
    hb_buffer_t* buf = hb_buffer_create();
    const uint32_t cp = ch;
    hb_buffer_add_utf32(buf, &cp, 1, 0, 1);
    hb_buffer_guess_segment_properties(buf);
    hb_buffer_set_direction(buf, vertical_ ? HB_DIRECTION_TTB : HB_DIRECTION_LTR);
    hb_buffer_set_language(buf, hb_language_from_string("ja", -1));
    hb_shape(face->hbFont, buf, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);

    // Glyph origins in the upright frame of the cell, in pixels, relative to the reference point:
    // horizontal faces have it at the cell's top left with the baseline at the em-box top; a
    // vertical face at the cell's top right, the pen at the top of the column's centre line.
    const double scale = static_cast<double>(cell_) / face->upem;
    QPointF pen = vertical_ ? QPointF(-cell_ / 2.0, 0) : QPointF(0, face->emTop * scale);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    for (unsigned i = 0; i < count; ++i) {
        glyphs.append(info[i].codepoint);
        positions.append(
            QPointF(pen.x() + pos[i].x_offset * scale, pen.y() - pos[i].y_offset * scale));
        pen += QPointF(pos[i].x_advance * scale, -pos[i].y_advance * scale);
    }
    hb_buffer_destroy(buf);

    // The upright frame turned by the escapement (counter-clockwise on the screen); the vertical
    // face's upright frame is the one of escapement 270.
    const int turn = vertical_ ? (escapement_ + 90) % 360 : escapement_;
    QTransform rotation;
    rotation.rotate(-turn);

    const int margin = cell_ / 2 + 2;
    const QRect cell = CellAt(0, 0);
    const QRect area = cell.adjusted(-margin, -margin, margin, margin);
    Rendered out;
    out.offset = area.topLeft();
    out.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    out.image.fill(Qt::transparent);
    {
        QPainter p(&out.image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(colour);
        QTransform t = rotation * QTransform::fromTranslate(-area.left(), -area.top());
        p.setTransform(t);
        QGlyphRun run;
        run.setRawFont(face->raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        p.drawGlyphRun(QPointF(0, 0), run);
    }
    impl_->cachedBytes += static_cast<size_t>(out.image.sizeInBytes());
    return impl_->cache.emplace(key, std::move(out)).first->second;
}

size_t ScreenFont::CachedBytes() const {
    return impl_->cachedBytes;
}

void ScreenFont::Draw(QPainter& painter, int x, int y, char32_t ch, QColor colour) {
    const Rendered& r = Render(ch, colour);
    if (r.image.isNull()) return;
    painter.drawImage(QPoint(x, y) + r.offset, r.image);
}

}  // namespace lumetra::fonts
