/*
 * Lays out paragraphs on one A4 page and writes the bytes of the PDF around them by hand. Text is
 * turned from UTF-8 into one-byte WinAnsi first, since measuring, wrapping and escaping work byte
 * by byte. WriteOnePagePdf calls Lay at falling scales until the text ends above the bottom
 * margin, then numbers the objects and notes where each one starts for the cross-reference table.
 */
#include "documents/pdf_writer.h"

#include <cstdio>

namespace moravel::server {
namespace {

// In PDF points, 72 to an inch, with y counted up from the bottom of the page. The margins leave
// 481.88 points for a line of text. The MediaBox in WriteOnePagePdf repeats the page size and must
// change with it.
constexpr double kPageW = 595.28, kPageH = 841.89, kMargin = 56.7;

// Advance widths of Helvetica and Helvetica-Bold (1/1000 em) for bytes 32..126.
const short kHelvetica[95] = {278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
                              556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
                              1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
                              667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
                              333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
                              556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
const short kHelveticaBold[95] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667,
    611, 778, 722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 333, 278, 333, 584, 556, 333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556,
    278, 889, 611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};

// Accented Latin-1 letters take the width of their base letter.
char BaseLetter(unsigned char c) {
  // 64 entries, one for each byte from 0xC0 to 0xFF: 0xE9 (é) is entry 41 and gives 'e'.
  static const char* map = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
  if (c >= 0xC0) return map[c - 0xC0];
  return 'o';
}

// Sums advance widths in thousandths of the font size: "Hi" in the regular font at 10 points is
// (722 + 222) * 10 / 1000 = 9.44. The two dashes have their own widths; other bytes outside
// 32..126 go through BaseLetter.
double Width(const std::string& winAnsi, bool bold, double size) {
  const short* w = bold ? kHelveticaBold : kHelvetica;
  double total = 0;
  for (unsigned char c : winAnsi) {
    if (c >= 32 && c <= 126) total += w[c - 32];
    else if (c == 0x96 || c == 0x97) total += c == 0x96 ? 556 : 1000;
    else total += w[static_cast<unsigned char>(BaseLetter(c)) - 32];
  }
  return total * size / 1000.0;
}

// Fills lines greedily, taking a word as long as the line with it still measures within maxWidth.
// Only a space ends a word, runs of spaces count as one, and text without words gives no lines.
std::vector<std::string> Wrap(const std::string& text, bool bold, double size, double maxWidth) {
  std::vector<std::string> lines;
  std::string line, word;
  auto flushWord = [&] {
    if (word.empty()) return;
    const std::string candidate = line.empty() ? word : line + " " + word;
    // An empty line accepts a word of any width, so one wider than maxWidth gets its own line,
    // unsplit.
    if (!line.empty() && Width(candidate, bold, size) > maxWidth) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    word.clear();
  };
  for (char c : text) {
    if (c == ' ') flushWord();
    else word += c;
  }
  flushWord();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string PdfString(const std::string& winAnsi) {
  std::string out = "(";
  for (unsigned char c : winAnsi) {
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      char buf[8];
      // Three octal digits keep a digit that follows out of the escape: 0xE9 becomes \351.
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + ")";
}

struct Layout {
  std::string content;
  bool fits;
};

Layout Lay(const std::vector<PdfParagraph>& paragraphs, double scale) {
  std::string content;
  double y = kPageH - kMargin;
  char buf[64];
  for (const auto& p : paragraphs) {
    const double size = p.size * scale, leading = size * 1.32;
    const std::string text = ToWinAnsi(p.text);
    for (const auto& line : Wrap(text, p.bold, size, kPageW - 2 * kMargin)) {
      // Td places the baseline, so the leading comes off before the line is drawn: at size 10.5
      // the first baseline is 785.19 - 13.86 = 771.33.
      y -= leading;
      std::snprintf(buf, sizeof buf, "BT /%s %.2f Tf %.2f %.2f Td ", p.bold ? "F2" : "F1", size, kMargin, y);
      content += buf + PdfString(line) + " Tj ET\n";
    }
    y -= p.spaceAfter * scale;
  }
  return {content, y >= kMargin};
}

}  // namespace

std::string ToWinAnsi(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    uint32_t cp;
    int len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      cp = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
      len = 2;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
      cp = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
      len = 3;
    } else {
      cp = '?';
      len = 1;
    }
    i += len;
    // WinAnsi agrees with Unicode in these two ranges. It differs from 0x80 to 0x9F, so the
    // dashes, quotes and bullet are mapped one by one.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) out += static_cast<char>(cp);
    else if (cp == 0x2013) out += '\x96';
    else if (cp == 0x2014) out += '\x97';
    else if (cp == 0x2018) out += '\x91';
    else if (cp == 0x2019) out += '\x92';
    else if (cp == 0x201C) out += '\x93';
    else if (cp == 0x201D) out += '\x94';
    else if (cp == 0x2022) out += '\x95';
    else out += '?';
  }
  return out;
}

std::string WriteOnePagePdf(const std::string& title, const std::vector<PdfParagraph>& paragraphs) {
  Layout layout{};
  for (double scale = 1.0; scale > 0.4; scale -= 0.04) {
    layout = Lay(paragraphs, scale);
    if (layout.fits) break;
  }
  // An object's number is its position plus one, and the references inside these strings are
  // written out by hand: pages 2, page 3, fonts 4 and 5, content 6. The trailer takes the last
  // object as Info, so that one must stay last.
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.28 841.89] /Resources << /Font << /F1 4 0 R "
      "/F2 5 0 R >> >> /Contents 6 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
      "<< /Length " + std::to_string(layout.content.size()) + " >>\nstream\n" + layout.content + "endstream",
      "<< /Title " + PdfString(ToWinAnsi(title)) + " /Producer (moravel-server) >>",
  };
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  char buf[32];
  for (size_t off : offsets) {
    // A table entry must be exactly 20 bytes, which the space before the line break makes up.
    std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", off);
    pdf += buf;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info " +
         std::to_string(objects.size()) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace moravel::server
