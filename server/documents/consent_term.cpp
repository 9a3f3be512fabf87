/*
 * Builds the consent term in English, Portuguese and Spanish as lists of styled paragraphs. The
 * texts are written below as plain strings in which a leading "#" marks a heading, and one helper
 * turns each list into a term, so the layout values are set in a single place and apply to all
 * three languages. The contact text comes from the caller and is placed in each term. Nothing is
 * cached: every call builds the three terms again.
 */
#include "documents/consent_term.h"

namespace moravel::server {
namespace {

// Turns a title and a list of marked strings into one term, keeping the order of the list. The
// result holds one paragraph more than the list, because the title comes first; an empty list
// would still give a term with its title.
ConsentTerm Make(const std::string& file, const std::string& title, const std::vector<std::string>& body) {
  ConsentTerm t{file, title, {}};
  // The title is stored twice, as the term's own title and as its first paragraph. It is flagged
  // like a heading but has its own two layout numbers, so it needs no "#" in front and does not go
  // through the loop below.
  t.paragraphs.push_back({title, true, 15, 12});
  for (const auto& p : body) {
    // The length test keeps a lone "#" as ordinary text, since removing the mark would leave an
    // empty heading. It also comes before front(), which must not be called on an empty string; an
    // empty entry therefore becomes an ordinary paragraph with no text.
    const bool heading = p.size() > 1 && p.front() == '#';
    // Only the first "#" is removed: "#Purpose" becomes the heading "Purpose" with 11.5 and 2.0,
    // while the paragraph after it keeps its text whole and gets 10.5 and 7.0.
    t.paragraphs.push_back({heading ? p.substr(1) : p, heading, heading ? 11.5 : 10.5, heading ? 2.0 : 7.0});
  }
  return t;
}

}  // namespace

// The contact text goes into all three languages as it is, so it should read well in each. It
// passes through the same marking as the fixed text: one that starts with "#" and has more after
// it would become a heading and lose that sign, and an empty one leaves a blank paragraph under
// the contact heading.
std::vector<ConsentTerm> ConsentTerms(const std::string& contact) {
  // In these lists a comma ends a paragraph, while neighbouring literals without one are joined
  // with nothing between them. Each continued line therefore carries its own space before the
  // closing quote, and a forgotten comma would silently merge a heading with its text. The three
  // terms run in parallel: an opening, seven headings with one paragraph each and a closing
  // sentence, 16 entries or 17 paragraphs with the title. A change to one language needs the same
  // change in the other two, or readers would agree to different terms.
  return {
      Make("TCLE_Moravel_EN.pdf", "Moravel - Free and Informed Consent Term",
           {"You are invited to take part in the teaching and research project of the cell-biology "
            "course that uses the Moravel app. Please read this term before you create an account.",
            "#Purpose",
            "The project studies how an interactive 3D cell, practice games, story missions and "
            "peer review of essays help students learn cell biology, and uses what it learns to "
            "improve the course.",
            "#What is kept",
            "If you create an account, the course server keeps: your account (name, e-mail, class "
            "and a protected hash of your password, never the password itself); your progress in "
            "each module; your attempts at the fixing games, challenges, assessments, questionnaire "
            "and missions, with their answers and times; your essay answers and the reviews you "
            "write and receive; and usage events (which screens and features were opened).",
            "#How it is used",
            "The data is used only for teaching and for research on learning. Your professor sees "
            "your progress and results; classmates see your name and points in the ranking and "
            "review your essays without seeing your name. Research results are published only in "
            "aggregate or anonymised form, never with your name or e-mail.",
            "#Taking part is voluntary",
            "You may explore the cell, read the content and take the questionnaire without an "
            "account. Declining has no effect on your grades or on your relation with the course.",
            "#Withdrawing",
            "You may withdraw at any time, without giving a reason, by writing to the course team. "
            "Your account and the data linked to it will then be deleted, except figures already "
            "published in anonymised form.",
            "#Risks", "There are no known risks beyond those of the everyday use of an educational app.",
            "#Contact", contact,
            "By accepting this term in the app you confirm that you have read it and agree to take part."}),
      Make("TCLE_Moravel_PT.pdf", "Moravel - Termo de Consentimento Livre e Esclarecido",
           {"Você está sendo convidado(a) a participar do projeto de ensino e pesquisa da disciplina "
            "de biologia celular que usa o aplicativo Moravel. Leia este termo antes de criar sua conta.",
            "#Objetivo",
            "O projeto estuda como uma célula 3D interativa, jogos de fixação, missões e a correção "
            "de questões dissertativas entre colegas ajudam os estudantes a aprender biologia "
            "celular, e usa o que aprende para melhorar a disciplina.",
            "#O que é guardado",
            "Se você criar uma conta, o servidor do curso guarda: sua conta (nome, e-mail, turma e "
            "um resumo protegido da sua senha, nunca a própria senha); seu progresso em cada módulo; "
            "suas tentativas nos jogos de fixação, desafios, avaliações, questionário e missões, com "
            "respostas e tempos; suas respostas dissertativas e as correções que você faz e recebe; "
            "e eventos de uso (quais telas e recursos foram abertos).",
            "#Como os dados são usados",
            "Os dados são usados apenas para o ensino e para pesquisa sobre aprendizagem. Seu "
            "professor vê seu progresso e seus resultados; os colegas veem seu nome e seus pontos "
            "no ranking e corrigem suas respostas sem ver seu nome. Os resultados da pesquisa são "
            "publicados apenas de forma agregada ou anônima, nunca com seu nome ou e-mail.",
            "#A participação é voluntária",
            "Você pode explorar a célula, ler o conteúdo e responder o questionário sem conta. Não "
            "participar não afeta suas notas nem sua relação com a disciplina.",
            "#Desistência",
            "Você pode desistir a qualquer momento, sem dar motivo, escrevendo para a equipe do "
            "curso. Sua conta e os dados ligados a ela serão então apagados, exceto números já "
            "publicados de forma anônima.",
            "#Riscos", "Não há riscos conhecidos além dos do uso cotidiano de um aplicativo educacional.",
            "#Contato", contact,
            "Ao aceitar este termo no aplicativo, você confirma que o leu e que concorda em participar."}),
      Make("TCLE_Moravel_ES.pdf", "Moravel - Término de Consentimiento Libre e Informado",
           {"Le invitamos a participar en el proyecto de enseñanza e investigación de la asignatura "
            "de biología celular que usa la aplicación Moravel. Lea este término antes de crear su cuenta.",
            "#Objetivo",
            "El proyecto estudia cómo una célula 3D interactiva, juegos de práctica, misiones y la "
            "corrección de ensayos entre compañeros ayudan a los estudiantes a aprender biología "
            "celular, y usa lo que aprende para mejorar la asignatura.",
            "#Qué se guarda",
            "Si crea una cuenta, el servidor del curso guarda: su cuenta (nombre, correo, clase y un "
            "resumen protegido de su contraseña, nunca la contraseña misma); su progreso en cada "
            "módulo; sus intentos en los juegos de práctica, desafíos, evaluaciones, cuestionario y "
            "misiones, con respuestas y tiempos; sus respuestas de ensayo y las correcciones que "
            "hace y recibe; y eventos de uso (qué pantallas y funciones se abrieron).",
            "#Cómo se usan los datos",
            "Los datos se usan solo para la enseñanza y para la investigación sobre el aprendizaje. "
            "Su profesor ve su progreso y sus resultados; los compañeros ven su nombre y sus puntos "
            "en el ranking y corrigen sus ensayos sin ver su nombre. Los resultados de la "
            "investigación se publican solo de forma agregada o anónima, nunca con su nombre o correo.",
            "#La participación es voluntaria",
            "Puede explorar la célula, leer el contenido y responder el cuestionario sin cuenta. No "
            "participar no afecta sus notas ni su relación con la asignatura.",
            "#Retirada",
            "Puede retirarse en cualquier momento, sin dar motivo, escribiendo al equipo del curso. "
            "Su cuenta y los datos ligados a ella se borrarán entonces, salvo cifras ya publicadas "
            "de forma anónima.",
            "#Riesgos",
            "No hay riesgos conocidos más allá de los del uso cotidiano de una aplicación educativa.",
            "#Contacto", contact,
            "Al aceptar este término en la aplicación, usted confirma que lo ha leído y que acepta "
            "participar."}),
  };
}

}  // namespace moravel::server
