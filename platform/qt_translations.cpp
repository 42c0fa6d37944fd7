/*
 * Loads Qt's own Japanese message catalogue and installs it in the application, which owns the
 * translator as its parent.
 */
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lumetra {

bool InstallJapaneseQtTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Otherwise the parent would keep the empty translator until the application ends.
        delete translator;
        return false;
    }
    return app.installTranslator(translator);
}

}  // namespace lumetra
