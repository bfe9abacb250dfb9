/*
 * Checks the picture lists the windows draw from. Each list answers indexes 1 to its count with a
 * non-null pixmap and any other index with a null one. Sizes must match the layouts, the states of
 * a button and the blink phases must differ, named pictures and icons must load, and repeated
 * calls must return the same picture. One test also matches the SVG folder against the compiled
 * resources and renders each file with a temporary message handler that collects Qt warnings,
 * while scanning the file's text for elements the renderer drops.
 */
#include "resources/image_lists.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QStringList>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A picture that draws nothing at all is as wrong as a missing one.
bool A_Du_Dessin(const QPixmap& p) {
    // Converted to ARGB32 so that qAlpha reads the real alpha whatever format the pixmap holds; an
    // empty pixmap has no pixels and counts as drawing nothing.
    const QImage image = p.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return true;
    return false;
}

// A list under test: a name for failure traces, its accessor by index and how many indexes it has.
struct Liste {
    const char* nom;
    std::function<QPixmap(int)> image;
    int nombre;
};

const Liste kListes[] = {
    {"liste1", ui::Image_Liste1, ui::Nombre_Images_Liste1},
    {"liste2", ui::Image_Liste2, ui::Nombre_Images_Liste2},
    {"demarrage", ui::Image_Demarrage, ui::Nombre_Images_Demarrage},
    {"message", ui::Image_Message, ui::Nombre_Images_Message},
};

TEST(ImageLists, EveryIndexOfEveryListRendersAndOutOfRangeIsNull) {
    for (const auto& liste : kListes) {
        SCOPED_TRACE(liste.nom);
        for (int i = 1; i <= liste.nombre; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(liste.image(i).isNull());
        }
        // Indexes are 1-based, and 0, negatives and anything past the count give a null pixmap.
        for (int i : {-1, 0, liste.nombre + 1, 1000}) EXPECT_TRUE(liste.image(i).isNull());
    }
}

// Indexes 1, 2 and 12 of the second list keep the 32x32 size but draw nothing, while every other
// index of that list must draw something.
TEST(ImageLists, IndexesWithoutPictureGiveAnEmptyTransparentPixmap) {
    for (int i : {1, 2, 12}) {
        const QPixmap p = ui::Image_Liste2(i);
        EXPECT_EQ(p.size(), QSize(32, 32));
        EXPECT_FALSE(A_Du_Dessin(p)) << i;
    }
    for (int i = 1; i <= ui::Nombre_Images_Liste2; ++i)
        if (i != 1 && i != 2 && i != 12) {
            EXPECT_TRUE(A_Du_Dessin(ui::Image_Liste2(i))) << i;
        }
}

TEST(ImageLists, SizesAreThoseTheWindowsLayOut) {
    for (int i = 1; i <= ui::Nombre_Images_Liste1; ++i) EXPECT_EQ(ui::Image_Liste1(i).size(), QSize(32, 24)) << i;
    for (int i = 3; i <= 10; ++i) EXPECT_EQ(ui::Image_Liste2(i).size(), QSize(32, 32)) << i;
    // Index 37 is the one large picture checked here, at 220 by 185.
    EXPECT_EQ(ui::Image_Liste2(37).size(), QSize(220, 185));

    // Picture buttons: normal, hover, disabled and their square sizes.
    struct Bouton {
        int normale, survol, inactive, taille, taille_survol;
    };
    // Normal and disabled share one square size and the hover picture may be larger: for the row
    // 13, 14, 23, 32, 34, pictures 13 and 23 are 32x32 and picture 14 is 34x34.
    const Bouton boutons[] = {
        {34, 35, 36, 29, 30}, {13, 14, 23, 32, 34}, {15, 16, 24, 32, 34}, {17, 18, 25, 32, 33}, {19, 20, 26, 32, 34},
        {21, 22, 27, 32, 34}, {28, 29, 30, 29, 32}, {31, 32, 33, 29, 32}, {44, 45, 46, 32, 34},
    };
    for (const auto& b : boutons) {
        SCOPED_TRACE(b.normale);
        EXPECT_EQ(ui::Image_Liste2(b.normale).size(), QSize(b.taille, b.taille));
        EXPECT_EQ(ui::Image_Liste2(b.inactive).size(), QSize(b.taille, b.taille));
        EXPECT_EQ(ui::Image_Liste2(b.survol).size(), QSize(b.taille_survol, b.taille_survol));
    }
    // The two blink phases and each pair of tab pictures swap in place.
    EXPECT_EQ(ui::Image_Liste2(42).size(), ui::Image_Liste2(43).size());
    EXPECT_EQ(ui::Image_Liste2(38).size(), ui::Image_Liste2(39).size());
    EXPECT_EQ(ui::Image_Liste2(40).size(), ui::Image_Liste2(41).size());
}

TEST(ImageLists, PicturesAreDistinctWhereTheyMustBe) {
    // Each state of a button, each face and each blink phase must be told apart.
    const auto differentes = [](const QPixmap& a, const QPixmap& b) {
        // Two pictures differ when their sizes or pixels differ; the size test short-circuits
        // before both are converted to images.
        return a.size() != b.size() || a.toImage() != b.toImage();
    };
    // Compares each neighbour pair from 3 and 4 up to 9 and 10, so no two consecutive pictures in
    // that range may be equal.
    for (int i = 3; i < 10; ++i) EXPECT_TRUE(differentes(ui::Image_Liste2(i), ui::Image_Liste2(i + 1))) << i;
    EXPECT_TRUE(differentes(ui::Image_Liste2(42), ui::Image_Liste2(43)));
    EXPECT_TRUE(differentes(ui::Image_Liste2(38), ui::Image_Liste2(39)));
    EXPECT_TRUE(differentes(ui::Image_Liste2(13), ui::Image_Liste2(23)));
    EXPECT_TRUE(differentes(ui::Image_Liste1(1), ui::Image_Liste1(16)));
    EXPECT_TRUE(differentes(ui::Image_Demarrage(1), ui::Image_Demarrage(2)));
    EXPECT_TRUE(differentes(ui::Image_Message(3), ui::Image_Message(4)));
}

TEST(ImageLists, NamedPicturesAndIcons) {
    for (const char* nom : {"demarrage_fond", "message_fond", "progression_fond", "configuration", "site_editeur",
                            "barre_evaluations", "astuce_bouton", "astuce_icone", "application"})
        EXPECT_TRUE(A_Du_Dessin(ui::Image_Nommee(QString::fromLatin1(nom)))) << nom;
    // An unknown name and an empty name both give a null pixmap rather than some other picture.
    EXPECT_TRUE(ui::Image_Nommee(QStringLiteral("inconnue")).isNull());
    EXPECT_TRUE(ui::Image_Nommee(QString()).isNull());
    EXPECT_FALSE(ui::Icone_Application().isNull());
    EXPECT_FALSE(ui::Icone_Systray().isNull());
    // The systray icon must also give a pixmap at the 22x22 size asked for here.
    EXPECT_FALSE(ui::Icone_Systray().pixmap(22, 22).isNull());
}

// The renderer skips what it cannot draw, with a warning (an unresolved gradient) or
// silently (clip paths, masks, patterns, filters); text would depend on the machine's
// fonts. A drawing must not lose parts that way. Every SVG of the folder is also in the
// resource list, and the other way round.
QStringList Avertissements;
// Collects every message other than debug and info, so any warning raised while rendering makes
// the list non-empty.
void Noter(QtMsgType type, const QMessageLogContext&, const QString& texte) {
    if (type != QtDebugMsg && type != QtInfoMsg) Avertissements << texte;
}

TEST(ImageLists, EverySvgIsCompiledInAndDrawsWithoutWarning) {
    const QDir dossier(QStringLiteral(PIVEX_SOURCE_DIR "/resources/pictures"));
    const QStringList fichiers = dossier.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(fichiers.isEmpty());
    ui::Image_Liste1(1);  // registers the resources
    const QStringList compiles =
        QDir(QStringLiteral(":/pictures")).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    // Both lists are sorted by name and joined with spaces, so one comparison shows any file
    // missing from either side.
    EXPECT_EQ(compiles.join(QLatin1Char(' ')).toStdString(), fichiers.join(QLatin1Char(' ')).toStdString());

    // The handler is installed only around the rendering loop and restored after it.
    const QtMessageHandler ancien = qInstallMessageHandler(Noter);
    for (const QString& nom : fichiers) {
        // Cleared for each file, so a failure names only that file's warnings.
        Avertissements.clear();
        QSvgRenderer rendu(dossier.filePath(nom));
        EXPECT_TRUE(rendu.isValid()) << nom.toStdString();
        QFile fichier(dossier.filePath(nom));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        const QByteArray texte = fichier.readAll();
        // The text scan catches elements the renderer may skip silently, which the warning check
        // alone would not see.
        for (const char* interdit : {"<clipPath", "clip-path", "<mask", "<pattern", "<filter", "<text", "<image"})
            EXPECT_FALSE(texte.contains(interdit)) << nom.toStdString() << " uses " << interdit;
        // Drawn at the SVG's default size onto an image filled transparent first, since a new
        // QImage's pixels are not initialised.
        QImage image(rendu.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter peintre(&image);
        rendu.render(&peintre);
        peintre.end();
        EXPECT_TRUE(Avertissements.isEmpty())
            << nom.toStdString() << ": " << Avertissements.join(QLatin1Char(' ')).toStdString();
    }
    qInstallMessageHandler(ancien);
}

TEST(ImageLists, RepeatedCallsGiveTheSamePicture) {
    // Equal cache keys mean the two calls return the same pixmap data rather than two separately
    // built copies.
    EXPECT_EQ(ui::Image_Liste2(13).cacheKey(), ui::Image_Liste2(13).cacheKey());
}

}  // namespace
