/*
 * Defines the Portuguese texts of the professor area as a single constant. It is returned for "pt"
 * as a parameter or cookie, and for browser tags such as pt-BR, which the Accept-Language lookup
 * shortens to two letters. A parameter or cookie of pt-BR does not select it, since those must
 * match the whole code. The language tables are independent constants, so a change of meaning,
 * such as another pass mark in legend and belowPass, has to be repeated in each of them.
 */
#include "web/labels.h"

namespace moravel::server {

// The entries of modules, kinds and kindsAchieved carry their meaning by position: swapping two
// still compiles but puts a wrong name over a column of results. For module 3 the CSV heading
// takes modules[1] and kinds[0] and reads "3 Centríolos e citoesqueleto: Conteúdo lido". Labels
// fixes the array sizes at 13, 4 and 4; an extra entry fails to compile, while one too few leaves
// a null pointer at the end. Endings follow nouns held in other fields: "não enviadas" agrees with
// Dissertativas and "desconsiderada" with correção. legend quotes resolvido and aberto from solved
// and opened.
const Labels kLabelsPt = {
    .code = "pt", .languageName = "Português", .csvSeparator = ';', .decimalMark = ',',
    .modules = {"Membrana plasmática", "Centríolos e citoesqueleto", "Superfície celular", "Núcleo", "Ribossomos",
                "Retículo endoplasmático liso", "Retículo endoplasmático rugoso", "Complexo de Golgi", "Lisossomos",
                "Mitocôndrias", "Ciclo celular", "Sinalização celular", "Avaliação final"},
    .kinds = {"Conteúdo lido", "Desafio", "Jogos de fixação", "Avaliação"},
    .kindsAchieved = {"Conteúdo lido", "Desafio resolvido", "Jogos de fixação aprovados", "Avaliação aprovada"},
    .professorArea = "Área do professor", .myClasses = "Minhas turmas", .signOut = "Sair",
    .joinHint = "Os alunos entram numa turma digitando o código dela no login.",
    .noClasses = "Nenhuma turma ainda. Um administrador as cria com <code>moravel-server create-class</code>.",
    .classCol = "Turma", .codeCol = "Código", .learnersCol = "Alunos", .classCode = "Código da turma",
    .learnerCount = "aluno(s)", .downloadCsv = "Baixar CSV", .overview = "Alunos",
    .learner = "Aluno", .coursePercent = "Curso %", .modulesPassed = "Módulos concluídos",
    .finalAssessment = "Avaliação final", .points = "Pontos", .lastActive = "Última atividade",
    .essays = "Dissertativas", .missions = "Missões", .reviewsReceivedGiven = "Correções recebidas / feitas",
    .essaysNotSent = "não enviadas", .essaysReviews = "correções", .essayGrade = "nota", .never = "nunca",
    .sortBy = "Ordenar por", .progressPerModule = "Progresso por módulo",
    .chartLabel = "Parcela dos alunos por módulo", .of = "de",
    .legend = "As notas são as melhores; 70 aprova, notas reprovadas ficam marcadas. \"-\" significa não feito. "
              "Desafio: \"resolvido\", ou \"aberto\" quando aberto ou revelado.",
    .moduleDetail = "Todos os módulos, item por item", .solved = "resolvido", .opened = "aberto", .flaggedTitle = "Correções a verificar",
    .noDiverging = "Nenhuma correção divergente.", .diverging = "divergente", .reviewScores = "Notas das correções",
    .reviewers = "Corretores",
    .attempts = "Tentativas", .module = "Módulo", .activity = "Atividade", .grade = "Nota", .when = "Quando",
    .record = "registro", .noAttempts = "Nenhuma tentativa ainda.", .attemptOf = "Tentativa de",
    .question = "Questão", .reviewsReceived = "Correções recebidas", .counting = "valendo",
    .finalGrade = "nota final", .noGradeYet = "ainda sem nota", .reviewer = "Corretor",
    .levels = "Níveis (critérios 1/2/3)", .score = "Nota", .countsTowardGrade = "Conta para a nota",
    .counts = "conta", .notCountedNoEssays = "não conta: o corretor não enviou dissertativas nesta turma",
    .setAsideByYou = "desconsiderada por você", .countAgain = "Voltar a contar", .setAside = "Desconsiderar",
    .noEssays = "Nenhuma dissertativa enviada ainda.", .reviewsGiven = "Correções feitas", .author = "Autor",
    .noReviewsGiven = "Nenhuma correção feita ainda.", .missionAttempts = "Tentativas de missões",
    .mission = "Missão", .progress = "Progresso", .logs = "registros", .noMissions = "Nenhuma tentativa de missão ainda.",
    .computedGrade = "nota calculada", .yourGrade = "sua nota", .setGrade = "Definir nota (vazio: calculada)", .askReview = "Pedir outra correção", .reviewRequested = "outra correção pedida", .attentionTitle = "Dissertativas que pedem atenção", .noAttention = "Nenhuma dissertativa pede atenção.", .fewReviews = "menos de duas correções após", .days = "dias", .belowPass = "nota final abaixo de 70", .removeLearner = "Remover da turma", .newClass = "Nova turma", .create = "Criar", .rename = "Renomear", .className = "Nome da turma", .manageClass = "Gerenciar a turma", .reasons = "Por quê", .actions = "O que você pode fazer", .openEssay = "abrir",
    .attemptsToCheck = "Tentativas a verificar", .noFlaggedAttempts = "Nenhuma tentativa julgada de outro modo pelo próprio registro.", .recordJudged = "o registro julgou", .answersOtherwise = "resposta(s) de outro modo (nota própria:", .judgedNote = "As notas da avaliação e dos jogos de fixação são o julgamento do próprio servidor de cada resposta segundo o banco de questões; uma tentativa cujo registro se julgou de outro modo é marcada.",
    .modulesTitle = "Módulos", .reached = "Alunos que chegaram", .attemptsCount = "Tentativas", .averageBest = "Média da melhor nota", .passed = "Aprovados", .questions = "Questões", .answered = "Respostas", .successRate = "Acertos", .wrongAnswers = "Respostas erradas mais frequentes", .hardest = "mais difícil", .noAnswers = "Nenhuma resposta ainda.", .right = "certa", .wrong = "errada", .answer = "Resposta",
    .step = "Etapa", .duration = "Tempo", .hints = "Dicas", .mistakes = "Erros",
    .openFromApp = "Abra a área do professor pelo aplicativo.",
    .onlyProfessors = "Acesso recusado. Só professores podem abrir esta área; abra-a de novo pelo aplicativo "
                      "depois de entrar com uma conta de professor.",
    .signedOut = "Você saiu.", .notFound = "Não encontrado",
    .notFoundText = "Não há essa turma ou esse aluno nas suas turmas.",
};

}  // namespace moravel::server
