# Runs the include check on fixtures/layers, which holds one file of each kind of include:
# it must refuse exactly the includes against the layers and accept the others.
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${FIXTURE} -P ${SCRIPT}
                RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check accepted includes against the layers")
endif()
set(refused
    "run/upward.h: includes gedcom/tables.h"
    "check/reads_pages.cpp: includes pages/marker_words.h"
    "pages/shared_reads_family.cpp: includes pages/notes/note_state.h"
    "pages/group/reads_state.cpp: includes pages/notes/note_state.h"
    "cli/reads_gui.cpp: includes gui/qt_ui.h")
foreach(line IN LISTS refused)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not refused: ${line}\n${output}")
  endif()
endforeach()
foreach(accepted gedcom/downward.cpp pages/group/reads_query.cpp app/owns_states.cpp)
  string(FIND "${output}" "${accepted}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "refused an include along the layers: ${accepted}\n${output}")
  endif()
endforeach()
