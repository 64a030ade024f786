#include "platform/translate.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "platform/qt/qt_translate.h"

namespace {
// The one translator, asked directly so that the command line, which runs without an
// application object, is translated as the windows are. Empty unless loadTranslation found
// the user's language among the program's translations (":/i18n/versewell_LANG.qm").
QTranslator& translator() {
    static QTranslator* t = new QTranslator; // kept to the end: texts are asked at exit too
    return *t;
}
bool gLoaded = false;
// Qt's own texts in the same language (":/i18n/qtbase_LANG.qm"), for the application.
QTranslator& qtTranslator() {
    static QTranslator* t = new QTranslator;
    return *t;
}

QString translated(const char* context, const QByteArray& source) {
    if (!gLoaded) return QString::fromUtf8(source);
    QString text = translator().translate(context, source.constData());
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}
} // namespace

bool loadTranslation() {
    if (gLoaded) return true;
    // QLocale::system() reads LANGUAGE first, then LC_ALL, LC_MESSAGES and LANG; the
    // translator tries the user's languages in their order, each with and without its country.
    gLoaded = translator().load(QLocale::system(), QStringLiteral("versewell"), QStringLiteral("_"),
                                QStringLiteral(":/i18n"));
    if (gLoaded) {
        (void)qtTranslator().load(QLocale(translator().language()), QStringLiteral("qtbase"),
                                  QStringLiteral("_"), QStringLiteral(":/i18n"));
    }
    return gLoaded;
}

bool translationRightToLeft() {
    return gLoaded && QLocale(translator().language()).textDirection() == Qt::RightToLeft;
}

std::string translateText(const char* context, const char* text,
                          std::initializer_list<std::string> arguments) {
    if (!text) return std::string();
    std::string out = gLoaded ? translated(context, QByteArray(text)).toStdString() : text;
    if (arguments.size() == 0) return out;
    // %1 to %9, each once or more; a % before anything else stays as it is.
    std::string result;
    for (size_t i = 0; i < out.size(); ++i) {
        char next = i + 1 < out.size() ? out[i + 1] : 0;
        size_t n = size_t(next - '1');
        if (out[i] == '%' && next >= '1' && next <= '9' && n < arguments.size()) {
            result += *(arguments.begin() + n);
            ++i;
        } else {
            result += out[i];
        }
    }
    return result;
}

QString uiText(const char* context, const char16_t* text) {
    if (!text) return QString();
    QString source = QString::fromUtf16(text);
    return gLoaded ? translated(context, source.toUtf8()) : source;
}

void installQtTranslation() {
    if (gLoaded && !qtTranslator().isEmpty()) QCoreApplication::installTranslator(&qtTranslator());
}

bool uiTranslated() {
    return gLoaded;
}
