/* Wine leaves every QT_* variable of the Unix environment out of a Windows process's own, so
 * scripts/wine-run hands them over as TESSORA_QTENV_<name> and starts the program through this:
 *
 *   qtenv.exe PROGRAM ARGS...
 *
 * puts each TESSORA_QTENV_<name>=<value> back as <name>=<value>, runs PROGRAM with the rest of
 * the command line as it was given and the same standard handles, and ends with its exit code. */
#include <wchar.h>
#include <windows.h>

static const wchar_t kPrefix[] = L"TESSORA_QTENV_";

int wmain(void) {
  wchar_t* block = GetEnvironmentStringsW();
  const size_t prefixLength = wcslen(kPrefix);
  for (wchar_t* e = block; *e; e += wcslen(e) + 1) {
    if (wcsncmp(e, kPrefix, prefixLength) != 0) continue;
    wchar_t* name = e + prefixLength;
    wchar_t* eq = wcschr(name, L'=');
    if (eq == NULL || eq == name) continue;
    *eq = L'\0';
    SetEnvironmentVariableW(name, eq + 1);
  }
  FreeEnvironmentStringsW(block);

  /* The command line after our own name, which is quoted or ends at the first blank. */
  wchar_t* rest = GetCommandLineW();
  if (*rest == L'"') {
    ++rest;
    while (*rest && *rest != L'"') ++rest;
    if (*rest) ++rest;
  } else {
    while (*rest && *rest != L' ' && *rest != L'\t') ++rest;
  }
  while (*rest == L' ' || *rest == L'\t') ++rest;
  if (*rest == L'\0') return 2;

  STARTUPINFOW startup = {0};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process;
  if (!CreateProcessW(NULL, rest, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process)) {
    return 127;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  return (int)code;
}
