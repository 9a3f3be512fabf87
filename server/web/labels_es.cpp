/*
 * Defines the Spanish texts of the professor area as a single constant, which Known returns for
 * the code "es" in upper or lower case. The included header declares the table extern, and that
 * gives it external linkage; a const at namespace scope would otherwise be visible in this source
 * file alone. The accented letters have to be UTF-8 bytes, because HtmlPage declares utf-8 and the
 * CSV starts with a UTF-8 byte-order mark. Saving the source in another encoding could garble
 * words such as Núcleo and Señalización.
 */
#include "web/labels.h"

namespace moravel::server {

// CSV numbers are unquoted, so the comma as decimal mark needs the semicolon as separator: 75.6 is
// written 75,6 and stays in one cell. Some texts are inflected to fit a noun in another field: "no
// enviados" agrees with Ensayos and "descartada" with corrección, so a new noun means new endings
// elsewhere. The professor is addressed formally, with usted, su and Abra. legend repeats the
// words of solved and opened, and its first literal ends in a space because adjacent literals are
// joined as they are. grade and score both read Nota but are separate fields.
const Labels kLabelsEs = {
    .code = "es", .languageName = "Español", .csvSeparator = ';', .decimalMark = ',',
    .modules = {"Membrana plasmática", "Centriolos y citoesqueleto", "Superficie celular", "Núcleo", "Ribosomas",
                "Retículo endoplasmático liso", "Retículo endoplasmático rugoso", "Aparato de Golgi", "Lisosomas",
                "Mitocondrias", "Ciclo celular", "Señalización celular", "Evaluación final"},
    .kinds = {"Contenido leído", "Desafío", "Juegos de fijación", "Evaluación"},
    .kindsAchieved = {"Contenido leído", "Desafío resuelto", "Juegos de fijación aprobados", "Evaluación aprobada"},
    .professorArea = "Área del profesor", .myClasses = "Mis clases", .signOut = "Salir",
    .joinHint = "Los alumnos entran en una clase escribiendo su código al iniciar sesión.",
    .noClasses = "Aún no hay clases. Un administrador las crea con <code>moravel-server create-class</code>.",
    .classCol = "Clase", .codeCol = "Código", .learnersCol = "Alumnos", .classCode = "Código de la clase",
    .learnerCount = "alumno(s)", .downloadCsv = "Descargar CSV", .overview = "Alumnos",
    .learner = "Alumno", .coursePercent = "Curso %", .modulesPassed = "Módulos completados",
    .finalAssessment = "Evaluación final", .points = "Puntos", .lastActive = "Última actividad",
    .essays = "Ensayos", .missions = "Misiones", .reviewsReceivedGiven = "Correcciones recibidas / hechas",
    .essaysNotSent = "no enviados", .essaysReviews = "correcciones", .essayGrade = "nota", .never = "nunca",
    .sortBy = "Ordenar por", .progressPerModule = "Progreso por módulo",
    .chartLabel = "Parte de los alumnos por módulo", .of = "de",
    .legend = "Las notas son las mejores; 70 aprueba, las notas suspensas se marcan. \"-\" significa no hecho. "
              "Desafío: \"resuelto\", o \"abierto\" cuando se abrió o se reveló.",
    .moduleDetail = "Todos los módulos, punto por punto", .solved = "resuelto", .opened = "abierto", .flaggedTitle = "Correcciones a revisar",
    .noDiverging = "No hay correcciones divergentes.", .diverging = "divergente",
    .reviewScores = "Notas de las correcciones", .reviewers = "Correctores",
    .attempts = "Intentos", .module = "Módulo", .activity = "Actividad", .grade = "Nota", .when = "Cuándo",
    .record = "registro", .noAttempts = "Aún no hay intentos.", .attemptOf = "Intento del",
    .question = "Pregunta", .reviewsReceived = "Correcciones recibidas", .counting = "válidas",
    .finalGrade = "nota final", .noGradeYet = "aún sin nota", .reviewer = "Corrector",
    .levels = "Niveles (criterios 1/2/3)", .score = "Nota", .countsTowardGrade = "Cuenta para la nota",
    .counts = "cuenta", .notCountedNoEssays = "no cuenta: el corrector no envió ensayos en esta clase",
    .setAsideByYou = "descartada por usted", .countAgain = "Volver a contar", .setAside = "Descartar",
    .noEssays = "Aún no se enviaron ensayos.", .reviewsGiven = "Correcciones hechas", .author = "Autor",
    .noReviewsGiven = "Aún no hizo correcciones.", .missionAttempts = "Intentos de misiones",
    .mission = "Misión", .progress = "Progreso", .logs = "registros", .noMissions = "Aún no hay intentos de misiones.",
    .computedGrade = "nota calculada", .yourGrade = "su nota", .setGrade = "Poner nota (vacío: calculada)", .askReview = "Pedir otra corrección", .reviewRequested = "otra corrección pedida", .attentionTitle = "Ensayos que requieren atención", .noAttention = "Ningún ensayo requiere atención.", .fewReviews = "menos de dos correcciones después de", .days = "días", .belowPass = "nota final inferior a 70", .removeLearner = "Quitar de la clase", .newClass = "Nueva clase", .create = "Crear", .rename = "Renombrar", .className = "Nombre de la clase", .manageClass = "Gestionar la clase", .reasons = "Por qué", .actions = "Qué puede hacer", .openEssay = "abrir",
    .attemptsToCheck = "Intentos a revisar", .noFlaggedAttempts = "Ningún intento juzgado de otro modo por su registro.", .recordJudged = "el registro juzgó", .answersOtherwise = "respuesta(s) de otro modo (su propia nota:", .judgedNote = "Las notas de la evaluación y de los juegos de fijación son el juicio del propio servidor de cada respuesta según el banco de preguntas; se marca el intento cuyo registro se juzgó de otro modo.",
    .modulesTitle = "Módulos", .reached = "Alumnos que llegaron", .attemptsCount = "Intentos", .averageBest = "Media de la mejor nota", .passed = "Aprobados", .questions = "Preguntas", .answered = "Respuestas", .successRate = "Aciertos", .wrongAnswers = "Respuestas incorrectas más frecuentes", .hardest = "más difícil", .noAnswers = "Aún no hay respuestas.", .right = "correcta", .wrong = "incorrecta", .answer = "Respuesta",
    .step = "Paso", .duration = "Tiempo", .hints = "Pistas", .mistakes = "Errores",
    .openFromApp = "Abra el área del profesor desde la aplicación.",
    .onlyProfessors = "Acceso denegado. Solo los profesores pueden abrir esta área; ábrala de nuevo desde la "
                      "aplicación tras iniciar sesión con una cuenta de profesor.",
    .signedOut = "Ha cerrado la sesión.", .notFound = "No encontrado",
    .notFoundText = "No existe esa clase o ese alumno en sus clases.",
};

}  // namespace moravel::server
