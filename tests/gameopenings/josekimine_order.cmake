# Runs MINER with --standard-order 1 on the games of josekimine_stale.cmake.
set(OUT joseki.db)
set(EXTRA --standard-order 1)
include(${CMAKE_CURRENT_LIST_DIR}/run_miner.cmake)
# The standard answer's minimum rises by its rate where it matches: in its
# widened rectangle, 4 of 8 chances (the 4 of 16 over every width would
# give 35.25).
expect("the widened answer's minimum follows its rate inside the rectangle"
       "# 4 games [^\n]*widened to 11x11 lines: played in 4 of 8 chances there[^\n]*[.]\npattern JHK[0-9]+\nindex [0-9]+\nclass JOSEKI_STANDARD SACRIFICE SKIP_IN_SCORING\nattr min_value 35[.]50\ndiagram\n")
# Only standard entries get one.
if(db MATCHES "class JOSEKI_(URGENT|LESS_URGENT|MINOR)[^\n]*\n(attr shape [^\n]*\n)?attr min_value")
  message(FATAL_ERROR "a minimum on an entry that is not standard in ${WORK}/${OUT}")
endif()
