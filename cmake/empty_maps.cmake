# Stand-in for the map converter while no level maps exist: every layer is all zero.
set(body "// Generated: empty level maps.\n#include <cstdint>\n")
foreach(pair 1:5000 2:5000 3:585 4:585 5:5000 6:5000 7:5000 8:5000 9:5000 10:5000 11:5000 12:5000 13:510 14:510)
  string(REPLACE ":" ";" p ${pair})
  list(GET p 0 n)
  list(GET p 1 size)
  string(APPEND body "extern const int16_t map_layer_${n}[${size}] = {0};\n")
endforeach()
file(WRITE ${OUT} "${body}")
