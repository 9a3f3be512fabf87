// The consent-term PDFs written at build time: one page each, the accented text intact.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "documents/consent_term.h"
#include "documents/pdf_writer.h"

namespace moravel::server {
namespace {

// Collects only the command's standard output and drops its exit status. The pointer closes the
// pipe on return, and a pipe that never opened gives an empty string.
std::string Shell(const std::string& cmd) {
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buf;
    while (p && fgets(buf.data(), buf.size(), p.get())) out += buf.data();
    return out;
}

// The shell prints a path for each tool it finds, so empty output means neither is installed.
bool HavePoppler() { return !Shell("command -v pdftotext pdfinfo 2>/dev/null").empty(); }

// A file that can't be opened reads as empty, so the caller's header check fails with the file's
// name.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}

TEST(ConsentPdfTest, EachLanguageIsOneReadablePage) {
    const std::string dir = std::string(MORAVEL_SERVER_STATIC) + "/TCLE/";
    const std::pair<const char*, const char*> files[] = {{"TCLE_Moravel_EN.pdf", "Taking part is voluntary"},
                                                         {"TCLE_Moravel_PT.pdf", "A participação é voluntária"},
                                                         {"TCLE_Moravel_ES.pdf", "La participación es voluntaria"}};
    for (auto [name, phrase] : files) {
        const std::string pdf = ReadFile(dir + name);
        ASSERT_EQ(pdf.substr(0, 8), "%PDF-1.4") << name;
        if (!HavePoppler()) {
            // Without poppler: the cross-reference table must point at the objects.
            const size_t startxref = pdf.rfind("startxref\n");
            ASSERT_NE(startxref, std::string::npos);
            // The 10 skips "startxref" and its newline. stoul stops at the first character that is
            // not a digit, so what follows the offset does no harm.
            const size_t xref = std::stoul(pdf.substr(startxref + 10));
            EXPECT_EQ(pdf.substr(xref, 4), "xref") << name;
            continue;
        }
        EXPECT_NE(Shell("pdfinfo " + dir + name).find("Pages:           1"), std::string::npos) << name;
        // Asking for UTF-8 lets the text be compared byte for byte with the phrases above, and the
        // final dash sends it to standard output, where Shell reads it.
        const std::string text = Shell("pdftotext -enc UTF-8 " + dir + name + " -");
        EXPECT_NE(text.find(phrase), std::string::npos) << name << ":\n" << text;
    }
}

TEST(ConsentPdfTest, LongTextShrinksToOnePage) {
    std::vector<PdfParagraph> many(
        120, PdfParagraph{"Célula, núcleo, mitocôndria, retículo, lisossomo e ribossomo.", false, 10.5, 6});
    // 120 paragraphs must still end up in a page tree that counts one page.
    const std::string pdf = WriteOnePagePdf("Teste", many);
    EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
    EXPECT_NE(pdf.find("/Encoding /WinAnsiEncoding"), std::string::npos);
    // Each accented letter becomes a single byte, so five bytes of UTF-8 shrink to three; a
    // character the encoding lacks becomes a question mark.
    EXPECT_EQ(ToWinAnsi("ção"), "\xE7\xE3o");
    EXPECT_EQ(ToWinAnsi("细"), "?");
}

}  // namespace
}  // namespace moravel::server
