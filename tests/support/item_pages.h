#pragma once
// Fixture item pages as the HTTP client holds them: bytes read one character per byte
// as Windows-1252, then repaired from UTF-8.
#include <QString>

#include "auction_pages/item_extraction.h"
#include "auction_pages/item_page_tables.h"

namespace Pages_Test {

// The page of tests/fixtures/items whose file name holds the item number.
QString Page_Annonce(const QString& numero);
// The same bytes read and repaired as received.
QString Page_Recue(const QByteArray& octets);
// The driver's arguments of a built set of lists.
Gestion_Sites_Ebay::Arguments_Extraction Arguments(const Gestion_Sites_Ebay::Extractions_Annonce& e);
// The fields of a page read for a host, in add or refresh mode.
Gestion_Sites_Ebay::Infos_Enchere_Extraites Lire(const QString& page, const QString& serveur,
                                                 const QString& adresse = QString(), bool rafraichir = false);

}  // namespace Pages_Test
