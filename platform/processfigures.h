#pragma once
// What the start-up measurements read of the running process, on each system the way it keeps
// them.

namespace tessora::platform {

// Processor time the process has spent, user and system together, in milliseconds.
long long ProcessCpuMs();

// The process's resident memory (its working set on Windows) in kilobytes, or -1 where the
// system does not tell.
long ResidentKb();

}  // namespace tessora::platform
