/*
 * Picks the table of texts for a language code or for an HTTP request. RequestLabels tries its
 * sources in order and stops at the first that names a language with a table; an unknown value
 * falls through to the next source instead of ending the search. kLabelsEn is the answer when
 * nothing matches, so callers need no null check. The tables are constants, and callers do not own
 * what they get.
 */
#include "web/labels.h"

#include <cctype>

#include "accounts/sessions.h"

namespace moravel::server {
namespace {

// Matches whole codes in either case: PT finds a table, while pt-BR gives null. The code is taken
// by value because it is lowered in place.
const Labels* Known(std::string code) {
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (code == "en") return &kLabelsEn;
  if (code == "pt") return &kLabelsPt;
  if (code == "es") return &kLabelsEs;
  return nullptr;
}

// The first language of the header we have, by its q-value ("pt-BR,pt;q=0.9,en;q=0.8").
const Labels* FromAcceptLanguage(const std::string& header) {
  // bestQ starts at 0 and the comparison below is strict, so an entry with q=0, which means not
  // acceptable, is not chosen, and of two equal weights the earlier wins. For
  // fr,es;q=0.7,en;q=0.9, fr has no table, es is taken at 0.7 and en replaces it at 0.9.
  const Labels* best = nullptr;
  double bestQ = 0;
  size_t start = 0;
  while (start <= header.size()) {
    size_t end = header.find(',', start);
    if (end == std::string::npos) end = header.size();
    std::string item = header.substr(start, end - start);
    double q = 1;
    if (size_t semi = item.find(';'); semi != std::string::npos) {
      // The weight has to be read before the item is cut at the semicolon. Parameters without a q
      // count as 1, the default weight.
      const size_t qpos = item.find("q=", semi);
      q = qpos == std::string::npos ? 1 : std::atof(item.c_str() + qpos + 2);
      item.resize(semi);
    }
    while (!item.empty() && item.front() == ' ') item.erase(0, 1);
    // Two letters are looked up, so the next line also requires the tag to end there or go on with
    // a hyphen: pt-BR matches pt, but eng is not taken for en.
    const Labels* l = Known(item.substr(0, 2));
    if (l && item.size() >= 2 && (item.size() == 2 || item[2] == '-') && q > bestQ) {
      best = l;
      bestQ = q;
    }
    start = end + 1;
  }
  return best;
}

}  // namespace

const Labels& LabelsFor(const std::string& code) {
  const Labels* l = Known(code);
  return l ? *l : kLabelsEn;
}

const Labels& RequestLabels(const HttpRequest& req) {
  if (const Labels* l = Known(req.Param("lang"))) return *l;
  if (const Labels* l = Known(CookieValue(req.Header("Cookie"), kLangCookie))) return *l;
  if (const Labels* l = FromAcceptLanguage(req.Header("Accept-Language"))) return *l;
  return kLabelsEn;
}

}  // namespace moravel::server
