// Edit fields Ew.d, Fw.d and Iw. (Being written.)
#include "recordio/recordio.h"

namespace recordio {

void put_e(std::string& out, double, int w, int) { out.append(static_cast<std::size_t>(w), '?'); }
void put_f(std::string& out, double, int w, int) { out.append(static_cast<std::size_t>(w), '?'); }
void put_i(std::string& out, std::int64_t, int w) { out.append(static_cast<std::size_t>(w), '?'); }

}  // namespace recordio
