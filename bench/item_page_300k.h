#pragma once
// The fixture page of an item grown to about 300 KB with a long description before the
// seller's box, as the site sends it (UTF-8 bytes); empty when the fixture is missing.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

inline QByteArray Page_Annonce_300_Ko(const QString& numero) {
    const QDir dossier(QStringLiteral(PIVEX_FIXTURES_DIR "/items"));
    QFile f(dossier.filePath(dossier.entryList({QStringLiteral("*") + numero + QStringLiteral("*.html")}).value(0)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray page = f.readAll();
    const QByteArray bloc =
        "<tr><td class=\"desc\"><p>Très bel objet, état d'origine, quelques traces d'usage. "
        "Livraison soignée — emballage renforcé. <b>Größe</b>: 30 × 20 cm.</p>"
        "<img src=\"http://i.pivex-images.test/desc/photo.jpg\" width=\"400\" /></td></tr>\n";
    QByteArray description;
    while (description.size() < 300 * 1024) description += bloc;
    const qsizetype ou = page.indexOf("<div class=\"vi-seller\"");
    page.insert(ou < 0 ? page.size() / 2 : ou, description);
    return page;
}
