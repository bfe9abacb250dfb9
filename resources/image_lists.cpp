/*
 * Maps the windows' 1-based picture indexes and picture names to SVG resources and renders them.
 * Each list is a fixed array of file stems: Depuis_Liste turns an index into a stem, and Rendu
 * renders that stem's SVG at its own default size and caches the pixmap by stem.
 * Charger_Ressources_Images registers the compiled resources once, before the first render or icon
 * build. Icons are rendered separately at several square sizes and kept in function statics.
 */
#include "resources/image_lists.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

// The resources live in the static library pivex_ui; registering them here makes the
// linker keep them in every program that shows a picture.
static void Charger_Ressources_Images() {
    // The static's initializer runs only once, so the resources are registered on the first call
    // alone. The function sits outside namespace ui because Q_INIT_RESOURCE has to be used from
    // the global namespace.
    static const bool charge = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)charge;
}

namespace ui {
namespace {

// Files under :/pictures/, without the extension. Empty: no picture at that index.
constexpr std::array<const char*, Nombre_Images_Liste1> kListe1 = {
    "flag_france", "flag_germany",     "flag_australia", "flag_austria", "flag_belgium", "flag_belgium",
    "flag_canada", "flag_spain",       "flag_usa",       "flag_ireland", "flag_italy",   "flag_netherlands",
    "flag_uk",     "flag_switzerland", "flag_canada",    "flag_none"};

// Entry i-1 holds index i. The empty entries (1, 2 and 12) give the shared transparent pixmap, not
// a null one.
constexpr std::array<const char*, Nombre_Images_Liste2> kListe2 = {
    "",                             // 1
    "",                             // 2
    "face_crying",                  // 3
    "face_grimacing",               // 4
    "face_cross",                   // 5
    "face_frowning",                // 6
    "face_neutral",                 // 7
    "face_smiling",                 // 8
    "face_laughing",                // 9
    "face_heart_eyes",              // 10
    "badge_powerseller",            // 11
    "",                             // 12
    "button_refresh",               // 13
    "button_refresh_hover",         // 14
    "button_delete",                // 15
    "button_delete_hover",          // 16
    "button_view",                  // 17
    "button_view_hover",            // 18
    "button_refresh_all",           // 19
    "button_refresh_all_hover",     // 20
    "button_delete_all",            // 21
    "button_delete_all_hover",      // 22
    "button_refresh_disabled",      // 23
    "button_delete_disabled",       // 24
    "button_view_disabled",         // 25
    "button_refresh_all_disabled",  // 26
    "button_delete_all_disabled",   // 27
    "button_validate",              // 28
    "button_validate_hover",        // 29
    "button_validate_disabled",     // 30
    "button_cancel",                // 31
    "button_cancel_hover",          // 32
    "button_cancel_disabled",       // 33
    "button_add",                   // 34
    "button_add_hover",             // 35
    "button_add_disabled",          // 36
    "auction_default",              // 37
    "tab_action_selected",          // 38
    "tab_action_unselected",        // 39
    "tab_list_selected",            // 40
    "tab_list_unselected",          // 41
    "update_on",                    // 42
    "update_off",                   // 43
    "button_save",                  // 44
    "button_save_hover",            // 45
    "button_save_disabled",         // 46
};

constexpr std::array<const char*, Nombre_Images_Demarrage> kDemarrage = {"startup_slider_right", "startup_slider_left",
                                                                         "startup_close", "startup_close_hover"};

constexpr std::array<const char*, Nombre_Images_Message> kMessage = {
    "popup_close", "popup_close_hover",   "popup_previous",   "popup_previous_disabled", "popup_previous_hover",
    "popup_next",  "popup_next_disabled", "popup_next_hover", "popup_no_picture"};

// Pairs the name callers ask for with its resource stem; names are compared exactly, case
// included.
struct Nom_Fichier {
    const char* nom;
    const char* fichier;
};
constexpr std::array<Nom_Fichier, 9> kNommees = {{
    {"demarrage_fond", "startup_background"},
    {"message_fond", "popup_background"},
    {"progression_fond", "busy_background"},
    {"configuration", "settings"},
    {"site_editeur", "maker_site"},
    {"barre_evaluations", "rating_bar"},
    {"astuce_bouton", "notice_close_box"},
    {"astuce_icone", "notice_tray"},
    {"application", "app_icon"},
}};

// Renders one resource at the size written in the file, once.
QPixmap Rendu(const QString& fichier) {
    // The cache lasts for the whole program. A stem whose SVG is missing or invalid is cached as a
    // null pixmap, so it is not loaded again.
    static QHash<QString, QPixmap> cache;
    auto it = cache.constFind(fichier);
    if (it != cache.constEnd()) return *it;
    Charger_Ressources_Images();
    QPixmap pixmap;
    QSvgRenderer rendu(QStringLiteral(":/pictures/%1.svg").arg(fichier));
    if (rendu.isValid()) {
        // The image is filled transparent so that areas the SVG leaves unpainted stay see-through.
        // The painter is ended before the conversion so that the drawing is complete.
        QImage image(rendu.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter peintre(&image);
        rendu.render(&peintre);
        peintre.end();
        pixmap = QPixmap::fromImage(image);
    }
    cache.insert(fichier, pixmap);
    return pixmap;
}

// One shared 32 x 32 transparent pixmap, so that a slot without a picture still takes up room.
QPixmap Vide() {
    static QPixmap vide = [] {
        QPixmap p(32, 32);
        p.fill(Qt::transparent);
        return p;
    }();
    return vide;
}

template <std::size_t N>
QPixmap Depuis_Liste(const std::array<const char*, N>& liste, int index) {
    // Index n reads entry n-1; 0, negatives and anything above N give a null pixmap. Example:
    // Image_Liste1(16) reads kListe1[15], while Image_Liste1(17) is null.
    if (index < 1 || index > static_cast<int>(N)) return {};
    const char* fichier = liste[static_cast<std::size_t>(index - 1)];
    if (*fichier == '\0') return Vide();
    return Rendu(QString::fromLatin1(fichier));
}

// Renders the SVG over the whole square at eight sizes from 16 to 256, reloading it for each size,
// and bypasses Rendu's cache. If any load fails, the icon is empty.
QIcon Icone(const QString& base) {
    QIcon icone;
    for (int taille : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QSvgRenderer rendu(QStringLiteral(":/pictures/%1.svg").arg(base));
        if (!rendu.isValid()) return {};
        QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter peintre(&image);
        rendu.render(&peintre);
        peintre.end();
        icone.addPixmap(QPixmap::fromImage(image));
    }
    return icone;
}

}  // namespace

QPixmap Image_Liste1(int index) { return Depuis_Liste(kListe1, index); }
QPixmap Image_Liste2(int index) { return Depuis_Liste(kListe2, index); }
QPixmap Image_Demarrage(int index) { return Depuis_Liste(kDemarrage, index); }
QPixmap Image_Message(int index) { return Depuis_Liste(kMessage, index); }

// Linear search over the nine names; an unknown name gives a null pixmap.
QPixmap Image_Nommee(const QString& nom) {
    for (const auto& n : kNommees)
        if (nom == QLatin1String(n.nom)) return Rendu(QString::fromLatin1(n.fichier));
    return {};
}

QIcon Icone_Application() {
    // Icone does not register the resources itself, so registration comes first; the icon is then
    // built on the first call and kept.
    Charger_Ressources_Images();
    static QIcon icone = Icone(QStringLiteral("app_icon"));
    return icone;
}

QIcon Icone_Systray() {
    Charger_Ressources_Images();
    static QIcon icone = Icone(QStringLiteral("tray_icon"));
    return icone;
}

}  // namespace ui
