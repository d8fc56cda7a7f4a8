# The quiz's question bank: questions.tsv (question, correct answer, three wrong answers)
# becomes "QuestionAnswer.plist" in ${ASSET_OUT} through make_plist.py.

find_package(Python3 COMPONENTS Interpreter REQUIRED)

set(question_table "${CMAKE_CURRENT_LIST_DIR}/questions.tsv")
set(question_plist "${ASSET_OUT}/QuestionAnswer.plist")
add_custom_command(OUTPUT "${question_plist}"
  COMMAND "${Python3_EXECUTABLE}" -B "${CMAKE_CURRENT_LIST_DIR}/make_plist.py"
          "${question_table}" "${question_plist}"
  DEPENDS "${question_table}" "${CMAKE_CURRENT_LIST_DIR}/make_plist.py"
  COMMENT "question bank QuestionAnswer.plist" VERBATIM)
list(APPEND QUAZZIMO_ASSET_OUTPUTS "${question_plist}")
