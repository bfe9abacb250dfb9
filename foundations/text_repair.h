#pragma once
// Small text services: repair of UTF-8 text read one byte per character as Windows-1252,
// locale-free number texts, and the quote test applied to seller names.
#include <QString>
#include <utility>
#include <vector>

namespace Gestion_Application {

// Repairs "Ã©" into "é" and the like: 121 replacements applied one after the other, each
// over the whole result of the previous one (the list below, in that order). A text passed
// as the only holder of its data (std::move) is repaired in place.
QString Corriger_Caracteres_UTF8(QString texte);

// The replacements in their order: search text, replacement.
const std::vector<std::pair<QString, QString>>& Etapes_Correction_UTF8();

// The same result computed plainly, one full pass per replacement (reference for tests).
QString Corriger_Caracteres_UTF8_Par_Etapes(const QString& texte);

// "." as decimal mark, no thousands separator, up to 15 significant digits, no trailing
// zeros; "0.5" for one half, "-.5" for minus one half.
QString Formater_Nombre(double valeur);
// Formater_Nombre cut (never rounded) two characters after the first ".".
QString Formater_Nombre_Deux_Decimales(double valeur);

bool Contient_Guillemet_Ou_Apostrophe(const QString& texte);

}  // namespace Gestion_Application
