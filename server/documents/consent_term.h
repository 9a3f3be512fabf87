#pragma once
// The research consent term shown before sign-up, in English, Portuguese and Spanish.
#include <string>
#include <vector>

#include "documents/pdf_writer.h"

namespace moravel::server {

struct ConsentTerm {
  std::string fileName;  // "TCLE_Moravel_EN.pdf"
  std::string title;
  std::vector<PdfParagraph> paragraphs;
};

// `contact` is how to reach the course team (a setting of the school).
std::vector<ConsentTerm> ConsentTerms(const std::string& contact);

}  // namespace moravel::server
