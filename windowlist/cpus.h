// windowlist/cpus.h: how many CPUs the windows of a run may be worked on.
#pragma once

namespace windowlist {

// The CPUs this process may run on: those of its affinity mask where the system has one (so that
// a limit set by taskset or a batch system is kept), else the machine's. At least 1.
unsigned usable_cpus();

}  // namespace windowlist
