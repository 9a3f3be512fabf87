#pragma once
// A one-page PDF 1.4 of wrapped paragraphs in the standard Helvetica fonts (WinAnsi
// encoding, so Portuguese and Spanish letters show as such). Enough for the consent term.
#include <string>
#include <vector>

namespace moravel::server {

struct PdfParagraph {
  std::string text;  // UTF-8
  bool bold = false;
  double size = 10.5;
  double spaceAfter = 6;
};

// The page is A4 with 2 cm margins; when the paragraphs do not fit, every size shrinks
// until they do.
std::string WriteOnePagePdf(const std::string& title, const std::vector<PdfParagraph>& paragraphs);

// UTF-8 to WinAnsi bytes; letters outside it become "?".
std::string ToWinAnsi(const std::string& utf8);

}  // namespace moravel::server
