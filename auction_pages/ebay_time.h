#pragma once
// eBay's official time: the request (kind 2) and the reader of its page.
namespace Etat_Application {
// Fetches the official-time page; true when the page gave a date-time and the eBay clock
// was set (the request's latency added in whole seconds and the pair stored). False on a
// socket error, an unreadable page, or at once when the program quits during the wait;
// the clock is then left as it was. The latency of a failed request is never added later.
bool Recuperer_Heure_Ebay();
}  // namespace Etat_Application

namespace Gestion_Application {
// Reads Reponse_HTTP (lower-cased): the text after "ebay france", "<br>" and ">" up to the
// next "<" becomes Heure_Ebay_Courante. False, clock unchanged, when the markers or the
// date-time are missing.
bool Analyser_Page_Heure_Ebay();
}  // namespace Gestion_Application
