/*
 * Builds, for each of six page languages, the marker cases that locate every field of an item
 * page, and loads them into an Extractions_Annonce before the extraction driver runs. Each
 * language builder fills a Table_Langue: per field number, a sequence of Cas_Marqueurs (start
 * markers, then one end marker), plus the PowerSeller phrase. Table_Langue_Annonce builds the six
 * tables once and picks one by language number. Construire_Extractions_Annonce copies that table's
 * cases, in order, into the per-field lists reached through Extractions_Annonce::Liste.
 * Analyser_Page_Annonce chains the two on a fresh object and then calls Extraire_Infos_Enchere.
 */
#include "auction_pages/item_page_tables.h"

#include <initializer_list>

#include "auction_pages/item_extraction.h"

namespace Gestion_Sites_Ebay {

namespace {

// One case from UTF-8 texts: start markers, end marker.
Cas_Marqueurs K(std::initializer_list<const char*> debut, const char* fin) {
    // fromUtf8 decodes each literal's bytes as UTF-8, so markers with accented letters, such as
    // the German and Spanish ones, become the intended QString text.
    Cas_Marqueurs c;
    // Start markers keep the order they are listed in. A repeated marker stays repeated:
    // {Titre_Item, Titre_Item} gives two entries, not one.
    for (const char* m : debut) c.Debut.append(QString::fromUtf8(m));
    c.Fin = QString::fromUtf8(fin);
    return c;
}

// Markers shared by several groups.
const char* const Titre_Cache = R"~(<input type="hidden" name="title" value=")~";
// The German, English, Dutch and Italian tables list it twice as start markers. The French table
// instead uses a longer marker that contains this text.
const char* const Titre_Item = R"~(<h1 class="itemTitle">)~";
// A single double quote, used as the end marker for the hidden title case and for most
// image-address cases.
const char* const Guillemet = R"~(")~";

// The tables keep one alternative a line, in the order they are tried.
// clang-format off
// ---- 1 French -------------------------------------------------------------------------
Table_Langue Francais() {
    // A field slot left unassigned keeps whatever a default Table_Langue holds.
    // Construire_Extractions_Annonce then adds nothing for it.
    Table_Langue t;
    // c is a reference, so each assignment below fills t.Champs in place.
    auto& c = t.Champs;
    c[Champ_Titre_Enchere] = {
        K({R"~(<h1 class="vi-is1-titleH1">)~"}, "<"),
        K({"<title>"}, " en vente sur "),
        K({">Titre de l", R"~(">)~"}, "</span>"),
        K({R"~("titlePadding"><h1 class="itemTitle">)~"}, "</h1>"),
        K({Titre_Cache}, Guillemet),
        K({"<title>befr.ebay.be: "}, " ("),
        K({"<title>cafr.ebay.ca : "}, " objet "),
    };
    // The last two cases differ only in the text between "Fin" and the colon. Both use the same
    // "<span>" second marker and the same end marker.
    c[Champ_Fin_Enchere] = {
        K({R"~(">Temps restant)~", "><span>("}, ")<"),
        K({"DetailsTimeLeft"}, "</span>"),
        K({"(fin le"}, ")"),
        K({" Fin:  "}, ")"),
        K({">Fin :<", "<span>"}, "</span></span><span "),
        K({">Fin\u00C2\u00A0:<", "<span>"}, "</span></span><span "),
    };
    // The first case needs three start markers, the last two being the same text. The fourth case
    // starts from the history label and then needs a span id.
    c[Champ_Nombre_Encheres] = {
        K({R"~(<span> [ <a href="http:)~", R"~(">)~", R"~(">)~"}, "<"),
        K({">Historique", "item", ">"}, "<"),
        K({R"~(" class="vi-is-tes")~"}, "<"),
        K({R"~(">Historique des ench)~", R"~(<span id=")~", R"~(">)~"}, "<"),
    };
    // The labels are tried in order: running bid ("re en cours"), then best bid, then sold ("Vendu
    // pour"). Each label comes in two layouts, the DetailsCurrentBidValue one and the vi-is1-prcp
    // class one.
    c[Champ_Enchere_En_Cours] = {
        K({"re en cours", R"~("DetailsCurrentBidValue")~", "<b>"}, "<"),
        K({"re en cours", R"~( class="vi-is1-prcp)~", ">"}, "<"),
        K({">Meilleure ench", "DetailsCurrentBidValue", "<b>"}, "<"),
        K({">Meilleure ench", R"~(" class="vi-is1-prcp)~", ">"}, "<"),
        K({">Vendu pour", "DetailsCurrentBidValue", "<b>"}, "<"),
        K({R"~(">Vendu pour)~", R"~(class="vi-is1-prcp")~", R"~(">)~"}, "<"),
        K({R"~(">Vendu pour)~", R"~(class="vi-is1-prcp-eu">)~"}, "<"),
        K({R"~( vi-is1-solidBg">Ench)~", R"~(-prcp">)~"}, "<"),
    };
    c[Champ_Prix_Depart] = {
        K({R"~("titlePurchase">Prix de d)~", "<b>"}, "<"),
        K({R"~(class="vi-is1-lblp">Prix de d)~", R"~(class="vi-is1-prcp">)~"}, "<"),
        K({R"~(vi-is1-solidBg">Prix de d)~", R"~(class="vi-is1-prcp)~", ">"}, "<"),
    };
    // The first two cases carry no label text, only the price span class, so they can match before
    // any labelled Buy It Now case. The fourth case ends on "<b>", not on a closing tag.
    c[Champ_Montant_Achat_Immediat] = {
        K({R"~(<span class="vi-is1-prcp" )~", ">"}, "</span>"),
        K({R"~(<span class="vi-is1-prcp"><span )~", ">"}, "</span>"),
        K({"prix d'achat imm", "</td>", ">"}, "<"),
        K({"prix d'achat imm", "<b>"}, "<b>"),
        K({R"~(" alt="Achat imm)~", "<b>"}, "</b>"),
        K({R"~(<span class="vi-is-prcd">)~"}, "</span>"),
        K({R"~(class="vi-is1-prcd vi-is1-prcp">)~"}, "</span>"),
        K({R"~(class="vi-is-lblp">Achat imm)~", "<span>"}, "</span>"),
        K({R"~(<span class="vi-is1-prcp">)~", "<span>"}, "</span>"),
    };
    // Both cases start from the same partial label and differ only in the second marker: a colon,
    // or a table-cell attribute.
    c[Champ_Numero_Objet] = {
        K({"ro de l", ":"}, "<"),
        K({"ro de l", R"~(valign="top">)~"}, "<"),
    };
    // The first case reads a link parameter up to the next "&". The second reads bold text inside
    // a details block.
    c[Champ_Pseudo_Vendeur] = {
        K({"sellerid="}, "&"),
        K({R"~(class="s-details")~", "<b>"}, "</b>"),
    };
    c[Champ_Profil_Evaluation] = {
        K({"FeedbackAsSeller", "</b>"}, "<"),
        K({R"~(=FeedbackAsSeller">)~", "</b>"}, "<"),
        K({R"~(=FeedbackAsSeller">)~"}, "<"),
        K({"feedBackScore", ">"}, "<"),
        K({R"~(feedback">)~"}, "<"),
    };
    c[Champ_Evaluations_Positives] = {
        K({R"~(<span class="s-gray z_a">)~"}, "%"),
        K({R"~(<div class="s-gray" )~", R"~(">)~"}, "%"),
        K({R"~(&#160;<span class="s-gray">)~"}, "<"),
        K({"feedbackPercentage", ">"}, "<"),
        K({R"~(class="s-profile")~", R"~(class="boldWr">)~"}, "%"),
    };
    c[Champ_Adresse_Image] = {
        K({R"~("imgData")~", "http://"}, Guillemet),
        K({"ss0ImageUrls", "http://"}, Guillemet),
        K({R"~(class="pagetitle")~", "http://"}, Guillemet),
        K({R"~(class="ItemPreviewBox_img")~", "http://"}, Guillemet),
        K({R"~(,["http://)~", R"~(,["http://)~"}, Guillemet),
    };
    c[Champ_Montant_Environ_1] = {K({"Environ <", ">"}, "<"), K({"(Environ"}, ")")};
    c[Champ_Montant_Environ_2] = {K({"Environ <", ">"}, "<"), K({"(Environ"}, ")")};
    // Fields 1 and 2 hold identical cases. Field 3 repeats each start marker and lists its two
    // cases in the reverse order.
    c[Champ_Montant_Environ_3] = {K({"(Environ", "(Environ"}, ")"), K({"Environ <", "Environ <", ">"}, "<")};
    // The broader single-marker case comes second, so the case with two markers is tried first.
    c[Champ_Enchere_Minimum] = {
        K({R"~(">Saisissez votre mot)~", ">Saisissez"}, "<"),
        K({"Saisissez"}, "<"),
    };
    c[Champ_Frais_Livraison] = {
        K({R"~(fshippingCost">)~", R"~(">)~"}, "<"),
        K({"Frais de livraison :", "<b>"}, "<"),
        K({"fshippingCost", ">"}, "<"),
        K({R"~(">Livraison :)~", R"~("ship_1"><b><font color="#FF9900">)~"}, "</b>"),
        K({R"~(">Livraison :)~", R"~("ship_1"><b>)~"}, "</b>"),
    };
    // This phrase is not a marker case. It is copied separately into VS_Texte_Power_Seller by
    // Construire_Extractions_Annonce.
    t.Texte_Power_Seller = QStringLiteral(" membre est un Powerseller");
    return t;
}

// ---- 2 German -------------------------------------------------------------------------
Table_Langue Allemand() {
    Table_Langue t;
    auto& c = t.Champs;
    c[Champ_Titre_Enchere] = {
        K({"<title>"}, " | eBay</title>"),
        K({"<title>"}, " bei "),
        K({Titre_Item, Titre_Item}, "</h1>"),
        K({Titre_Cache}, Guillemet),
    };
    // Apart from DetailsTimeLeft, these cases key on the German end and remaining-time labels,
    // each with its own end marker.
    c[Champ_Fin_Enchere] = {
        K({"DetailsTimeLeft"}, "</span>"),
        K({" (endet  "}, ")"),
        K({">Angebotsende:<", "<span>"}, "</span></span><span "),
        K({">Restzeit:<", "<span>("}, ")</span>"),
    };
    c[Champ_Nombre_Encheres] = {
        K({R"~(<span> [ <a href="http:)~", R"~(">)~", R"~(">)~"}, "<"),
        K({">Gebotsverlauf", "item", ">"}, "<"),
        K({R"~(" class="vi-is-tes")~"}, "<"),
    };
    c[Champ_Enchere_En_Cours] = {
        K({"Aktuelles Gebot", R"~("DetailsCurrentBidValue")~", "<b>"}, "<"),
        K({"Aktuelles Gebot", R"~( class="vi-is1-prcp)~", ">"}, "<"),
        K({">Höchstgebot", "DetailsCurrentBidValue", "<b>"}, "<"),
        K({">Höchstgebot", R"~(" class="vi-is1-prcp)~", ">"}, "<"),
        K({">Verkauft f", "DetailsCurrentBidValue", "<b>"}, "<"),
        K({R"~(">Verkauft f)~", R"~(" class="vi-is-prcp">)~"}, "<"),
        K({R"~(">Verkauft f)~", "<b>"}, "</b>"),
        K({R"~( vi-is1-solidBg">Aktuelles)~", R"~(-prcp">)~"}, "<"),
        K({R"~(">Verkauft f)~", R"~(class="vi-is1-prcp-eu">)~"}, "<"),
    };
    c[Champ_Prix_Depart] = {
        K({R"~("titlePurchase">Startpreis)~", "<b>"}, "<"),
        K({R"~(class="vi-is1-lblp">Startpreis)~", R"~(class="vi-is1-prcp">)~"}, "<"),
        K({R"~(vi-is1-solidBg">Startpreis)~", R"~(class="vi-is1-prcp)~", ">"}, "<"),
        K({">Startpreis: "}, "<"),
    };
    c[Champ_Montant_Achat_Immediat] = {
        K({"Sofort-Kaufen", R"~(<span class="vi-is1-prcp" )~", ">"}, "</span>"),
        K({"Sofort-Kaufen-Preis", "</td>", ">"}, "<"),
        K({R"~(" alt="Sofort-Kaufen)~", "<b>"}, "</b>"),
        K({R"~(class="vi-is-prcd">)~"}, "</span>"),
        K({R"~(vi-is1-prcd vi-is1-prcp">)~"}, "</span>"),
        K({R"~(class="vi-is-lblp">Sofort-Kaufen)~", "<span>"}, "</span>"),
    };
    c[Champ_Numero_Objet] = {
        K({"Artikelnummer", ":"}, "<"),
        K({"Artikelnummer", R"~(valign="top">)~"}, "<"),
    };
    c[Champ_Pseudo_Vendeur] = {
        K({"sellerid="}, "&"),
        K({R"~(class="s-details")~", "<b>"}, "</b>"),
    };
    // Seven cases, the most any table has for this field. Several of them start from German label
    // text rather than from the shared FeedbackAsSeller link.
    c[Champ_Profil_Evaluation] = {
        K({"Bewertungspunkte des Verkäufers: "}, "<"),
        K({R"~(=FeedbackAsSeller">)~", "</b>"}, "<"),
        K({R"~(=FeedbackAsSeller">)~"}, "<"),
        K({"feedBackScore", R"~(Punkte">)~"}, "<"),
        K({"Bewertungspunkte:", ">"}, "<"),
        K({R"~(Bewertungen">)~"}, "<"),
        K({"Bewertungsprofil: "}, "<"),
    };
    c[Champ_Evaluations_Positives] = {
        K({R"~(<span class="s-gray z_a">)~"}, "%"),
        K({R"~(<div class="s-gray" )~", R"~(">)~"}, "%"),
        K({R"~(&#160;<span class="s-gray">)~"}, "<"),
        K({"feedbackPercentage", ">"}, "<"),
        K({R"~(class="s-profile")~", "Positive Bewertungen: "}, "%"),
    };
    // The fifth case ends on a quote followed by a closing bracket, where the French table ends on
    // Guillemet alone.
    c[Champ_Adresse_Image] = {
        K({R"~("imgData")~", "http://"}, Guillemet),
        K({"ss0ImageUrls", "http://"}, Guillemet),
        K({R"~(class="pagetitle")~", "http://"}, Guillemet),
        K({R"~(class="ItemPreviewBox_img")~", "http://"}, Guillemet),
        K({R"~(,["http://)~", R"~(,["http://)~"}, R"~("])~"),
    };
    c[Champ_Montant_Environ_1] = {K({"(ca."}, ")"), K({"(ca.", ">"}, "<")};
    c[Champ_Montant_Environ_2] = {K({"(ca."}, ")"), K({"(ca.", ">"}, "<")};
    c[Champ_Montant_Environ_3] = {K({"(ca.", "(ca."}, ")"), K({"(ca.", "(ca.", ">"}, "<")};
    // A single case, ending on the word "ein" rather than on a tag.
    c[Champ_Enchere_Minimum] = {K({"mindestens"}, "ein")};
    // "EUR" is part of three start markers, so those cases match only where that text directly
    // precedes the amount.
    c[Champ_Frais_Livraison] = {
        K({R"~(fshippingCost">)~", R"~(">EUR)~"}, "<"),
        K({R"~(">Versand:)~", R"~("ship_1"><b>EUR)~"}, "</b>"),
        K({R"~(">Versand:)~", R"~(">EUR)~"}, "<"),
        K({"Versandkosten:", "<b>EUR"}, "<"),
    };
    t.Texte_Power_Seller = QStringLiteral("Mitglied ist ein PowerSeller");
    return t;
}

// ---- 3 English ------------------------------------------------------------------------
Table_Langue Anglais() {
    Table_Langue t;
    auto& c = t.Champs;
    c[Champ_Titre_Enchere] = {
        K({Titre_Item, Titre_Item}, "</h1>"),
        K({R"~(class="vi-is1-titleH1">)~"}, "<"),
        K({"<title>"}, " - eBay (item"),
        K({R"~(<span id="itemTitle">)~"}, "</span>"),
        K({">Item title", R"~(">)~"}, "</span>"),
        K({Titre_Cache}, Guillemet),
        K({"<title>"}, " | eBay"),
    };
    // The fourth case ends on ")</title>", so it can only match inside the page title.
    c[Champ_Fin_Enchere] = {
        K({R"~(">Time left:)~", "><span>("}, ")<"),
        K({"DetailsTimeLeft"}, "</span>"),
        K({" (end time  "}, ")"),
        K({" end time  "}, ")</title>"),
        K({">Ends:<", "<span>"}, "</span></span><span "),
    };
    c[Champ_Nombre_Encheres] = {
        K({R"~(<span> [ <a href="http:)~", R"~(">)~", R"~(">)~"}, "<"),
        K({">Bid history", "item", ">"}, "<"),
        K({R"~(" class="vi-is-tes")~"}, "<"),
    };
    c[Champ_Enchere_En_Cours] = {
        K({"Current bid", R"~("DetailsCurrentBidValue")~", "<b>"}, "<"),
        K({"Current bid", R"~( class="vi-is1-prcp)~", ">"}, "<"),
        K({R"~(">Winning bid)~", R"~(class="vi-is1-prcp")~", R"~(">)~"}, "<"),
    };
    c[Champ_Prix_Depart] = {
        K({R"~("titlePurchase">Starting bid)~", "<b>"}, "<"),
        K({R"~(class="vi-is1-lblp">Starting bid)~", R"~(class="vi-is1-prcp">)~"}, "<"),
        K({R"~(vi-is1-solidBg">Starting bid)~", R"~(class="vi-is1-prcp)~", ">"}, "<"),
        K({">Starting bid:", "<b>"}, "<"),
    };
    // This table has five cases and no unlabelled span-class case like the French table's first
    // ones.
    c[Champ_Montant_Achat_Immediat] = {
        K({"Buy It Now", R"~(<span class="vi-is1-prcp" )~", ">"}, "</span>"),
        K({"Buy It Now price", "</td>", ">"}, "<"),
        K({R"~(" alt="Buy It Now)~", "<b>"}, "</b>"),
        K({R"~(vi-is1-prcd vi-is1-prcp">)~"}, "</span>"),
        K({R"~(class="vi-is-lblp">Buy It Now)~", "<span>"}, "</span>"),
    };
    c[Champ_Numero_Objet] = {
        K({"Item number:</td>", ">"}, "<"),
        K({"Item number: "}, "<"),
    };
    c[Champ_Pseudo_Vendeur] = {
        K({"sellerid="}, "&"),
        K({R"~(class="s-details")~", "<b>"}, "</b>"),
    };
    c[Champ_Profil_Evaluation] = {
        K({"Feedback score:", ">"}, "<"),
        K({R"~(=FeedbackAsSeller">)~", "</b>"}, "<"),
        K({R"~(=FeedbackAsSeller">)~"}, "<"),
        K({"feedBackScore", R"~(score">)~"}, "<"),
        K({R"~(feedback">)~"}, "<"),
    };
    c[Champ_Evaluations_Positives] = {
        K({R"~(<span class="s-gray z_a">)~"}, "%"),
        K({R"~(<div class="s-gray" )~", R"~(">)~"}, "%"),
        K({"Positive feedback:", ">"}, "%"),
        K({"feedbackPercentage", ">"}, "<"),
        K({R"~(class="s-profile")~", "Positive feedback "}, "%"),
    };
    c[Champ_Adresse_Image] = {
        K({R"~("imgData")~", "http://"}, Guillemet),
        K({"ss0ImageUrls", "http://"}, Guillemet),
        K({R"~(class="pagetitle")~", "http://"}, Guillemet),
        K({R"~(class="ItemPreviewBox_img")~", "http://"}, Guillemet),
    };
    c[Champ_Montant_Environ_1] = {K({"(Approximately"}, ")")};
    c[Champ_Montant_Environ_2] = {K({"(Approximately"}, ")")};
    c[Champ_Montant_Environ_3] = {K({"(Approximately", "(Approximately"}, ")")};
    // Both the HTML entity form and the literal character form of the amount prefix are tried. The
    // broadest marker, "(Enter", is last.
    c[Champ_Enchere_Minimum] = {
        K({">Enter &#163;"}, "<"),
        K({">Enter £"}, "<"),
        K({"(Enter £"}, "<"),
        K({"(Enter"}, "<"),
    };
    // Both the "Postage:" and the "Shipping:" label are accepted, each followed by bold text.
    c[Champ_Frais_Livraison] = {
        K({R"~(fshippingCost">)~", R"~("><b>)~"}, "<"),
        K({"Postage:", "<b>"}, "<"),
        K({"Shipping:", "<b>"}, "<"),
        K({R"~(">Shipping:)~", R"~("ship_1"><b>)~"}, "</b>"),
    };
    t.Texte_Power_Seller = QStringLiteral("Member is a PowerSeller");
    return t;
}

// ---- 4 Dutch --------------------------------------------------------------------------
Table_Langue Neerlandais() {
    Table_Langue t;
    auto& c = t.Champs;
    c[Champ_Titre_Enchere] = {
        K({Titre_Item, Titre_Item}, "</h1>"),
        K({Titre_Cache}, Guillemet),
    };
    c[Champ_Fin_Enchere] = {
        K({R"~(">Resterende tijd:)~", "><span>("}, ")<"),
        K({"DetailsTimeLeft"}, "</span>"),
        K({">Eindigt op:<", "<span>"}, "</span></span><span "),
    };
    // The only case here chains four start markers, ending with ">" twice, before the "<" end.
    c[Champ_Nombre_Encheres] = {
        K({"Biedingsgeschiedenis:", "item", ">", ">"}, "<"),
    };
    c[Champ_Enchere_En_Cours] = {
        K({"Huidig bod", R"~("DetailsCurrentBidValue")~", "<b>"}, "<"),
        K({"Huidig bod", R"~( class="vi-is1-prcp)~", ">"}, "<"),
        K({R"~(">Winnend bod)~", R"~(class="vi-is1-prcp">)~"}, "<"),
    };
    c[Champ_Prix_Depart] = {
        K({R"~("titlePurchase">Openingsbod)~", "<b>"}, "<"),
        K({R"~(class="vi-is1-lblp">Openingsbod)~", R"~(class="vi-is1-prcp">)~"}, "<"),
        K({R"~(vi-is1-solidBg">Openingsbod)~", R"~(class="vi-is1-prcp">)~"}, "<"),
    };
    c[Champ_Montant_Achat_Immediat] = {
        K({"Direct kopen", R"~(<span class="vi-is1-prcp" )~", ">"}, "</span>"),
        K({R"~(" alt="Direct kopen)~", "<b>"}, "</b>"),
    };
    c[Champ_Numero_Objet] = {
        K({"Objectnummer", ":"}, "<"),
        K({"Objectnummer", R"~(valign="top">)~"}, "<"),
    };
    // Only the link-parameter case is given. A page without "sellerid=" yields no seller here.
    c[Champ_Pseudo_Vendeur] = {K({"sellerid="}, "&")};
    c[Champ_Profil_Evaluation] = {
        K({"Feedbackscore: "}, "<"),
        K({R"~(=FeedbackAsSeller">)~"}, "<"),
        K({"feedBackScore", R"~(punten">)~"}, "<"),
        K({R"~(feedbackpunten">)~"}, "<"),
    };
    c[Champ_Evaluations_Positives] = {
        K({"Positieve feedback: "}, "%"),
        K({R"~(<div class="s-gray" )~", R"~(">)~"}, "%"),
        K({R"~(&#160;<span class="s-gray">)~"}, "<"),
        K({"feedbackPercentage", R"~(positief">)~"}, "<"),
        K({R"~(class="s-profile")~", "Positief: "}, "%"),
    };
    c[Champ_Adresse_Image] = {
        K({R"~("imgData")~", "http://"}, Guillemet),
        K({"ss0ImageUrls", "http://"}, Guillemet),
    };
    c[Champ_Montant_Environ_1] = {K({"(Ongeveer"}, ")")};
    c[Champ_Montant_Environ_2] = {K({"(Ongeveer"}, ")")};
    c[Champ_Montant_Environ_3] = {K({"(Ongeveer", "(Ongeveer"}, ")")};
    // Both cases end on ")", unlike the "<" end used by most other languages for this field.
    c[Champ_Enchere_Minimum] = {
        K({"Voer minimaal "}, ")"),
        K({R"~(">(Voer minimaal)~"}, ")"),
    };
    c[Champ_Frais_Livraison] = {
        K({R"~(fshippingCost">)~", "<b>"}, "<"),
        K({R"~(">Verzendkosten:)~", R"~("ship_1"><b>)~"}, "</b>"),
    };
    t.Texte_Power_Seller = QStringLiteral("Lid is een PowerSeller");
    return t;
}

// ---- 5 Spanish ------------------------------------------------------------------------
Table_Langue Espagnol() {
    Table_Langue t;
    auto& c = t.Champs;
    c[Champ_Titre_Enchere] = {
        K({R"~(<h1 id="itemTitle">)~"}, "</h1>"),
        K({Titre_Cache}, Guillemet),
    };
    c[Champ_Fin_Enchere] = {
        K({R"~(">Tiempo restante:)~", "><span>("}, ")<"),
        K({"DetailsTimeLeft"}, "</span>"),
        K({">Termina:<", "<span>"}, "</span></span><span "),
    };
    // The second case keys on a vi-is-pujas class, where the French, German and English tables key
    // on vi-is-tes.
    c[Champ_Nombre_Encheres] = {
        K({">Historial de pujas:", ">"}, "<"),
        K({R"~(" class="vi-is-pujas">)~"}, "<"),
    };
    c[Champ_Enchere_En_Cours] = {
        K({"Puja actual", R"~("DetailsCurrentBidValue")~", "<b>"}, "<"),
        K({"Puja actual", R"~( class="vi-is1-prcp)~", ">"}, "<"),
        K({R"~(">Puja ganadora)~", R"~(class="vi-is1-prcp">)~"}, "<"),
        K({R"~(">Vendido por)~", "<b>"}, "</b>"),
    };
    c[Champ_Prix_Depart] = {
        K({R"~("titlePurchase">Precio de salida)~", "<b>"}, "<"),
        K({R"~(class="vi-is1-lblp">Precio de salida)~", R"~(class="vi-is1-prcp">)~"}, "<"),
        K({R"~(vi-is1-solidBg">Precio de salida)~", R"~(class="vi-is1-prcp">)~"}, "<"),
    };
    // These markers contain the Spanish inverted exclamation mark and accents, which is why K
    // decodes its literals as UTF-8.
    c[Champ_Montant_Achat_Immediat] = {
        K({"¡Cómpralo ya!", R"~(<span class="vi-is1-prcp">)~"}, "</span>"),
        K({R"~(" alt="Cómpralo ya)~", "<b>"}, "</b>"),
        K({"Precio ¡Cómpralo ya!:</td><td>"}, "<"),
    };
    c[Champ_Numero_Objet] = {
        K({"mero del art", ":"}, "<"),
        K({"mero del art", R"~(valign="top">)~"}, "<"),
    };
    // The second case starts from the "Vendedor:" label instead of the s-details class used by the
    // French, German and English tables.
    c[Champ_Pseudo_Vendeur] = {
        K({"sellerid="}, "&"),
        K({"Vendedor:", "<b>"}, "</b>"),
    };
    c[Champ_Profil_Evaluation] = {
        K({">Puntuación de votos de</b>"}, "<"),
        K({R"~(=FeedbackAsSeller">)~"}, "<"),
        K({"feedBackScoreDiv0", ">"}, "<"),
        K({"Puntuación:", ">"}, "<"),
        K({R"~(feedback">)~"}, "<"),
    };
    c[Champ_Evaluations_Positives] = {
        K({"Votos positivos: "}, "%"),
        K({R"~(<div class="s-gray" )~", R"~(">)~"}, "%"),
        K({R"~(&#160;<span class="s-gray">)~"}, "<"),
        K({"feedbackPercentage", R"~(positivos">)~"}, "<"),
        K({R"~(class="s-profile")~", "Positivos: "}, "%"),
    };
    c[Champ_Adresse_Image] = {
        K({R"~("imgData")~", "http://"}, Guillemet),
        K({"ss0ImageUrls", "http://"}, Guillemet),
    };
    c[Champ_Montant_Environ_1] = {K({"(Aproximadamente"}, ")")};
    c[Champ_Montant_Environ_2] = {K({"(Aproximadamente"}, ")")};
    c[Champ_Montant_Environ_3] = {K({"(Aproximadamente", "(Aproximadamente"}, ")")};
    c[Champ_Enchere_Minimum] = {
        K({"(Introduce "}, ")"),
        K({"Puja mínima:", ">"}, "<"),
    };
    c[Champ_Frais_Livraison] = {
        K({R"~(fshippingCost">)~", "<span>"}, "<"),
        K({"Envío:", R"~(<span id="fshippingCost")~", R"~(">)~"}, "<"),
    };
    t.Texte_Power_Seller = QStringLiteral("El usuario es un PowerSeller");
    return t;
}

// ---- 6 Italian ------------------------------------------------------------------------
Table_Langue Italien() {
    Table_Langue t;
    auto& c = t.Champs;
    c[Champ_Titre_Enchere] = {
        K({Titre_Item, Titre_Item}, "</h1>"),
        K({Titre_Cache}, Guillemet),
    };
    // The only table without a DetailsTimeLeft case, so an Italian end date must come from one of
    // these two labelled layouts.
    c[Champ_Fin_Enchere] = {
        K({"Tempo rimasto:", "</span><span><span>("}, ")<"),
        K({">Termina il:<", "<span>"}, "</span></span><span "),
    };
    // The first case reads the text right after the "Offerte: " label. The second follows the
    // bid-history label through a link.
    c[Champ_Nombre_Encheres] = {
        K({">Offerte: "}, "<"),
        K({"Cronologia dell'offerta:", "item", R"~(">)~", R"~(">)~"}, "<"),
    };
    c[Champ_Enchere_En_Cours] = {
        K({"Offerta attuale", R"~("DetailsCurrentBidValue")~", "<b>"}, "<"),
        K({"Offerta attuale", R"~( class="vi-is1-prcp)~", ">"}, "<"),
        K({">Offerta pi", "<b>"}, "<"),
    };
    c[Champ_Prix_Depart] = {
        K({R"~("titlePurchase">Prezzo base)~", "<b>"}, "<"),
        K({R"~(class="vi-is1-lblp">Prezzo base)~", R"~(class="vi-is1-prcp">)~"}, "<"),
    };
    c[Champ_Montant_Achat_Immediat] = {
        K({"Compralo Subito", R"~(<span class="vi-is1-prcp">)~"}, "</span>"),
        K({R"~(alt="Compralo Subito")~", "<b>"}, "<"),
    };
    c[Champ_Numero_Objet] = {
        K({"Numero oggetto", ":"}, "<"),
        K({"Numero oggetto", R"~(valign="top">)~"}, "<"),
    };
    c[Champ_Pseudo_Vendeur] = {K({"sellerid="}, "&")};
    c[Champ_Profil_Evaluation] = {
        K({"Punteggio di feedback: "}, "<"),
        K({R"~(=FeedbackAsSeller">)~"}, "<"),
        K({"feedBackScore", R"~(punti">)~"}, "<"),
        K({R"~(punteggioFeedback">)~"}, "<"),
    };
    c[Champ_Evaluations_Positives] = {
        K({"Feedback positivi: "}, "%"),
        K({R"~(<div class="s-gray" )~", R"~(">)~"}, "%"),
        K({R"~(&#160;<span class="s-gray">)~"}, "<"),
        K({"feedbackPercentage", R"~(positivi">)~"}, "<"),
        K({R"~(class="s-profile")~", "Positivi: "}, "%"),
    };
    c[Champ_Adresse_Image] = {
        K({R"~("imgData")~", "http://"}, Guillemet),
        K({"ss0ImageUrls", "http://"}, Guillemet),
    };
    c[Champ_Montant_Environ_1] = {K({"(Circa"}, ")")};
    c[Champ_Montant_Environ_2] = {K({"(Circa"}, ")")};
    c[Champ_Montant_Environ_3] = {K({"(Circa", "(Circa"}, ")")};
    c[Champ_Enchere_Minimum] = {
        K({"(Inserisci "}, ")"),
        K({"Offerta minima:", ">"}, "<"),
    };
    c[Champ_Frais_Livraison] = {
        K({R"~(fshippingCost">)~", "<i>"}, "<"),
        K({"Spedizione:", "<b>"}, "<"),
    };
    // The Italian pages use the English phrase.
    t.Texte_Power_Seller = QStringLiteral("Member is a PowerSeller");
    return t;
}
// clang-format on

}  // namespace

// Numbers 1 to 6 select French, German, English, Dutch, Spanish and Italian. Any other number,
// such as 0, 7 or -1, gets tables[0], a default Table_Langue.
const Table_Langue& Table_Langue_Annonce(int VI_Langue) {
    // A function-local static: the six builders run once, on the first call. Every later call
    // returns a reference into the same array, which lives until the program ends.
    static const std::array<Table_Langue, 7> tables = {Table_Langue{}, Francais(), Allemand(), Anglais(),
                                                       Neerlandais(),  Espagnol(), Italien()};
    // The range is checked before the size_t conversion, so a negative number falls back to
    // tables[0] instead of wrapping to a huge index.
    if (VI_Langue < 1 || VI_Langue > 6) return tables[0];
    return tables[size_t(VI_Langue)];
}

// Maps a field number to the member list that receives its cases. The pointer refers into *this,
// so it is valid only while that object lives.
Class_Infos_Extraire_Enchere* Extractions_Annonce::Liste(int champ) {
    switch (champ) {
    case Champ_Titre_Enchere:
        return &Extraction_Titre_Enchere;
    case Champ_Fin_Enchere:
        return &Extraction_Fin_Enchere;
    case Champ_Nombre_Encheres:
        return &Extraction_Nombre_Encheres;
    case Champ_Enchere_En_Cours:
        return &Extraction_Enchere_En_Cours;
    case Champ_Prix_Depart:
        return &Extraction_Prix_Depart;
    case Champ_Montant_Achat_Immediat:
        return &Extraction_Montant_Achat_Immediat;
    case Champ_Numero_Objet:
        return &Extraction_Numero_Objet;
    case Champ_Pseudo_Vendeur:
        return &Extraction_Pseudo_Vendeur;
    case Champ_Profil_Evaluation:
        return &Extraction_Profil_Evaluation;
    case Champ_Evaluations_Positives:
        return &Extraction_Evaluations_Positives;
    case Champ_Adresse_Image:
        return &Extraction_Adresse_Image;
    case Champ_Montant_Environ_1:
        return &Extraction_Montant_Environ_1;
    case Champ_Montant_Environ_2:
        return &Extraction_Montant_Environ_2;
    case Champ_Montant_Environ_3:
        return &Extraction_Montant_Environ_3;
    case Champ_Enchere_Minimum:
        return &Extraction_Enchere_Minimum;
    case Champ_Frais_Livraison:
        return &Extraction_Frais_Livraison;
    // Any number without a case above, including anything outside 1 to 17, gives nullptr.
    // Construire_Extractions_Annonce skips such numbers.
    default:
        return nullptr;
    }
}

// Only appends to the lists it is given. Analyser_Page_Annonce gives it a freshly constructed
// object for each page.
void Construire_Extractions_Annonce(qint16 VI_Langue, Extractions_Annonce& extractions) {
    const Table_Langue& table = Table_Langue_Annonce(VI_Langue);
    // Field numbers run from 1 to 17. Slot 0 of Champs is never read here.
    for (int champ = 1; champ <= 17; ++champ) {
        Class_Infos_Extraire_Enchere* liste = extractions.Liste(champ);
        // A number without a member list is skipped, even if the table holds cases for it.
        if (!liste) continue;
        // Cases are copied in table order, which is the order the driver tries them. An empty slot
        // adds no case.
        for (const Cas_Marqueurs& cas : table.Champs[size_t(champ)]) {
            // Ajouter_Cas is called before the markers, so the start and end markers that follow
            // belong to this case and not to the previous one.
            liste->Ajouter_Cas();
            for (const QString& m : cas.Debut) liste->Ajouter_Chaine_Au_Cas(m);
            // The end marker is added last, after all of the case's start markers.
            liste->Ajouter_Fin_Au_Cas(cas.Fin);
        }
    }
    // The phrase is copied beside the cases. For a number outside 1 to 6, it comes from the
    // default table.
    extractions.VS_Texte_Power_Seller = table.Texte_Power_Seller;
}

// The work behind the dispatcher's item-page hook. The page itself is not passed in: the driver
// reads the reply and request details from the shared state named in its header.
void Analyser_Page_Annonce(qint16 VI_Langue) {
    // A new local object per page, so cases from an earlier page never accumulate. It is released
    // when the driver returns.
    Extractions_Annonce e;
    Construire_Extractions_Annonce(VI_Langue, e);
    // Runs the trials and stores or refuses the auction. Its refusal rules apply even when the
    // language gave no cases, for example a page without an end date.
    Extraire_Infos_Enchere(e);
}

}  // namespace Gestion_Sites_Ebay
