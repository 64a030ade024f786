// The clipboard over QClipboard. A session collects its changes in a QMimeData of its own and
// hands it to Qt when it closes, so the desktop sees one change per session.
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

#include <deque>

#include "platform/memory.h"

namespace {
const char16_t kRichTextName[] = u"Rich Text Format";
const char* const kRichTextTypes[] = {"text/rtf", "text/richtext", "application/rtf"};
constexpr unsigned kFirstRegistered = 0xC000;

std::vector<std::u16string> gNames; // registered names; number = kFirstRegistered + index
// When turned on through failClipboardOpen, every openClipboard call fails, whatever the clipboard
// holds.
bool gFailOpen = false;
// Only one session is open at a time: openClipboard refuses a second until closeClipboard ends the
// first.
bool gOpen = false;
QMimeData* gPending = nullptr;     // this session's content once it was emptied or set
// A deque keeps each earlier QByteArray in place when more are pushed, so pointers already
// returned by getClipboardData stay valid until the session closes.
std::deque<QByteArray> gHandedOut; // data given out by getClipboardData, until close

QClipboard* systemClipboard() {
    // With no QGuiApplication there is no clipboard; every caller takes null as having no
    // clipboard and returns false, null or empty.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

const QMimeData* currentContent() {
    // Once a session has emptied or set data, reads in it see that pending content and not the
    // desktop's, so a set followed by a get in one session returns the new data.
    if (gPending) return gPending;
    QClipboard* clipboard = systemClipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

unsigned richTextFormat() {
    // Rich Text is registered under its name on first use, so it gets an ordinary registered
    // number that stays fixed for the process.
    return registerClipboardFormat(kRichTextName);
}

// The desktop type name of a registered format other than Rich Text; empty when unknown.
QString typeName(unsigned format) {
    // Formats below the registered range or past the last registered name give an empty name,
    // which callers treat as an unknown format.
    if (format < kFirstRegistered || format - kFirstRegistered >= gNames.size()) return {};
    return QString::fromStdU16String(gNames[format - kFirstRegistered]);
}

bool isRichTextType(const QString& type) {
    for (const char* name : kRichTextTypes) {
        if (type == QLatin1String(name)) return true;
    }
    return false;
}

// The session's content, started from what the clipboard holds when it was not emptied.
QMimeData* pendingContent() {
    if (!gPending) {
        // Every type the clipboard holds now is copied, so setting one format adds to that content
        // instead of replacing it; after emptyClipboard, gPending already exists empty and this
        // copy is skipped.
        auto* copy = new QMimeData;
        if (const QMimeData* now = currentContent()) {
            for (const QString& type : now->formats())
                copy->setData(type, now->data(type));
        }
        gPending = copy;
    }
    return gPending;
}
} // namespace

unsigned registerClipboardFormat(const char16_t* name) {
    if (!name || !*name) return 0;
    for (size_t i = 0; i < gNames.size(); ++i) {
        if (gNames[i] == name) return kFirstRegistered + unsigned(i);
    }
    gNames.emplace_back(name);
    return kFirstRegistered + unsigned(gNames.size() - 1);
}

bool openClipboard(WindowHandle) {
    if (gFailOpen || gOpen || !systemClipboard()) return false;
    gOpen = true;
    return true;
}

bool closeClipboard() {
    if (!gOpen) return false;
    if (gPending) {
        QClipboard* clipboard = systemClipboard();
        // A session that was emptied and then given nothing clears the desktop clipboard instead
        // of publishing an empty QMimeData.
        if (gPending->formats().isEmpty()) {
            delete gPending;
            clipboard->clear();
        } else {
            clipboard->setMimeData(gPending); // Qt owns it from here
        }
        gPending = nullptr;
    }
    // Pointers handed out by getClipboardData point into freed data from here on, so callers must
    // copy what they read before closing.
    gHandedOut.clear();
    gOpen = false;
    return true;
}

bool emptyClipboard() {
    if (!gOpen) return false;
    // Throws away this session's changes so far; later reads in the session see nothing, and
    // closing clears the clipboard unless something is set first.
    delete gPending;
    gPending = new QMimeData;
    return true;
}

const void* getClipboardData(unsigned format, size_t* bytes) {
    if (!gOpen) return nullptr;
    const QMimeData* content = currentContent();
    if (!content) return nullptr;
    QByteArray data;
    if (format == 0 || format == ClipboardUnicodeText) {
        if (!content->hasText()) return nullptr;
        QString text = content->text();
        // Text goes out as UTF-16 code units followed by two zero bytes, one zero unit, which the
        // reported size leaves out: "ab" reports 4 bytes and stores 6.
        data = QByteArray(reinterpret_cast<const char*>(text.utf16()),
                          qsizetype(text.size()) * qsizetype(sizeof(char16_t)));
        data.append('\0').append('\0');
        if (bytes) *bytes = size_t(data.size()) - 2;
    } else {
        QString type;
        // Rich Text is read under the first of the three type names the content has, in the order
        // of kRichTextTypes.
        if (format == richTextFormat()) {
            for (const char* name : kRichTextTypes) {
                if (content->hasFormat(QLatin1String(name))) {
                    type = QLatin1String(name);
                    break;
                }
            }
        } else {
            type = typeName(format);
        }
        if (type.isEmpty() || !content->hasFormat(type)) return nullptr;
        data = content->data(type);
        if (bytes) *bytes = size_t(data.size());
        // The data is stored with one zero byte after it so it can be read as a C string, while
        // bytes counts only the data itself.
        data.append('\0');
    }
    gHandedOut.push_back(data);
    return gHandedOut.back().constData();
}

bool setClipboardData(unsigned format, void* block, size_t bytes) {
    // The block is freed on failure as well as on success, so the caller gives up the block
    // whatever the result.
    bool known = format == ClipboardUnicodeText || !typeName(format).isEmpty();
    if (!gOpen || !known || !block) {
        plainFree(block);
        return false;
    }
    QMimeData* content = pendingContent();
    if (format == ClipboardUnicodeText) {
        const auto* units = static_cast<const char16_t*>(block);
        size_t n = 0;
        // Text ends at the first zero unit or after bytes/2 units, whichever comes first, so a
        // terminator is not copied and an odd last byte is ignored.
        while (n < bytes / 2 && units[n] != 0)
            ++n;
        content->setText(QString::fromUtf16(units, qsizetype(n)));
    } else {
        const auto* data = static_cast<const char*>(block);
        size_t n = 0;
        // Other data likewise ends at the first zero byte or after bytes bytes.
        while (n < bytes && data[n] != 0)
            ++n;
        QByteArray value(data, qsizetype(n));
        if (format == richTextFormat()) {
            // Published under the two names office programs read; the third only ever comes
            // from other programs and would disagree with the new content.
            content->removeFormat(QLatin1String(kRichTextTypes[2]));
            content->setData(QLatin1String(kRichTextTypes[0]), value);
            content->setData(QLatin1String(kRichTextTypes[1]), value);
        } else {
            content->setData(typeName(format), value);
        }
    }
    plainFree(block);
    return true;
}

std::vector<unsigned> clipboardFormats() {
    std::vector<unsigned> formats;
    QClipboard* clipboard = systemClipboard();
    // This list is read from the desktop's clipboard, so changes still pending in an open session
    // do not show in it.
    const QMimeData* content = clipboard ? clipboard->mimeData() : nullptr;
    if (!content) return formats;
    for (const QString& type : content->formats()) {
        // Any text/plain variant maps to Unicode text, each Rich Text name maps to the one Rich
        // Text number, and any other type is registered under its own name, so listing formats can
        // register new names.
        unsigned format = type.startsWith(QLatin1String("text/plain")) ? ClipboardUnicodeText
                          : isRichTextType(type)
                              ? richTextFormat()
                              : registerClipboardFormat(type.toStdU16String().c_str());
        // Several types can map to one number, so each number is kept once, in the order it first
        // appears.
        bool seen = false;
        for (unsigned f : formats)
            seen = seen || f == format;
        if (!seen) formats.push_back(format);
    }
    return formats;
}

void failClipboardOpen(bool on) {
    gFailOpen = on;
}

std::vector<std::string> clipboardTypes() {
    std::vector<std::string> types;
    QClipboard* clipboard = systemClipboard();
    const QMimeData* content = clipboard ? clipboard->mimeData() : nullptr;
    if (content) {
        for (const QString& type : content->formats())
            types.push_back(type.toStdString());
    }
    return types;
}

std::string clipboardTypeData(const std::string& type) {
    QClipboard* clipboard = systemClipboard();
    const QMimeData* content = clipboard ? clipboard->mimeData() : nullptr;
    if (!content) return {};
    QByteArray data = content->data(QString::fromStdString(type));
    return std::string(data.constData(), size_t(data.size()));
}

void putClipboardTypes(const std::vector<std::pair<std::string, std::string>>& types) {
    QClipboard* clipboard = systemClipboard();
    if (!clipboard) return;
    auto* content = new QMimeData;
    for (const auto& [type, bytes] : types)
        content->setData(QString::fromStdString(type),
                         QByteArray(bytes.data(), qsizetype(bytes.size())));
    // Replaces the whole clipboard at once with no session needed; Qt takes ownership of the
    // QMimeData.
    clipboard->setMimeData(content);
}

void setPrimarySelection(const char16_t* text) {
    QClipboard* clipboard = systemClipboard();
    // This does nothing where the desktop has no selection clipboard, and it does nothing for a
    // null text.
    if (!clipboard || !clipboard->supportsSelection() || !text) return;
    clipboard->setText(QString::fromUtf16(text), QClipboard::Selection);
}

std::string primarySelectionText() {
    QClipboard* clipboard = systemClipboard();
    if (!clipboard || !clipboard->supportsSelection()) return {};
    return clipboard->text(QClipboard::Selection).toStdString();
}
