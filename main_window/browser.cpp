/*
 * Opens an address through a replaceable function kept in a function-local static. When none is
 * set, the desktop's handler gets the address, parsed in tolerant mode.
 */
#include "main_window/browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

namespace {
std::function<void(const QString&)>& Navigateur() {
    static std::function<void(const QString&)> ouvrir;
    return ouvrir;
}
}  // namespace

void Ouvrir_Adresse_Navigateur(const QString& adresse) {
    if (Navigateur()) {
        Navigateur()(adresse);
        return;
    }
    QDesktopServices::openUrl(QUrl(adresse, QUrl::TolerantMode));
}

void Definir_Navigateur(std::function<void(const QString&)> ouvrir) { Navigateur() = std::move(ouvrir); }

}  // namespace ui
