// SPDX-License-Identifier: MIT
/* A preload shim for the power-cut test's check of itself: it turns syncs into no-ops,
 * so the test can show that it finds what they protect.
 *   KUROGIRI_NOSYNC=all      every fsync and fdatasync does nothing;
 *   KUROGIRI_NOSYNC=folders  only the syncs of folders that do not hold the save (the
 *                            parents synced after a folder is made), not SQLite's own
 *                            sync of the folder it creates its files in. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int dropped(int fd) {
  const char* what = getenv("KUROGIRI_NOSYNC");
  if (what == NULL || strcmp(what, "all") == 0) return 1;
  if (strcmp(what, "folders") != 0) return 0;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
  struct stat save;
  return fstatat(fd, "kurogiri.sqlite3", &save, 0) != 0;
}

typedef int (*SyncCall)(int);

int fsync(int fd) {
  if (dropped(fd)) return 0;
  SyncCall real = (SyncCall)dlsym(RTLD_NEXT, "fsync");
  return real(fd);
}

int fdatasync(int fd) {
  if (dropped(fd)) return 0;
  SyncCall real = (SyncCall)dlsym(RTLD_NEXT, "fdatasync");
  return real(fd);
}
