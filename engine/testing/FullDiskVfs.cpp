// SPDX-License-Identifier: MIT
#include "engine/testing/FullDiskVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace engine::testing {
namespace {

// One open file: SQLite's own file object of the real file system follows it in memory.
struct ShimFile {
  // Must stay the first member: SQLite knows the file only as a sqlite3_file*, and shim() casts
  // that same address back to a ShimFile.
  sqlite3_file base;
  FullDiskVfs* owner;
  // Held by pointer because SQLite supplies this struct as raw memory and runs no constructor or
  // destructor; shimOpen makes the string and shimClose deletes it.
  std::string* path;
  sqlite3_file* real;
};
// The real file object follows at an address fit for any of its members.
static_assert(sizeof(ShimFile) % alignof(std::max_align_t) == 0);

ShimFile* shim(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f); }
const sqlite3_io_methods* realMethods(sqlite3_file* f) { return shim(f)->real->pMethods; }

int shimClose(sqlite3_file* f) {
  ShimFile* s = shim(f);
  const int rc = s->real->pMethods ? s->real->pMethods->xClose(s->real) : SQLITE_OK;
  // Only the name goes. The owner keeps the file's size, so a closed file still counts against the
  // budget until it is deleted.
  delete s->path;
  s->path = nullptr;
  return rc;
}

int shimRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
  return realMethods(f)->xRead(shim(f)->real, buf, amount, offset);
}

int shimWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
  ShimFile* s = shim(f);
  // Asked before the real file is touched, so a refused write changes nothing on disk. What counts
  // is where the write ends, not how many bytes it carries.
  if (!s->owner->grow(*s->path, offset + amount)) return SQLITE_FULL;
  return realMethods(f)->xWrite(s->real, buf, amount, offset);
}

int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
  ShimFile* s = shim(f);
  const int rc = realMethods(f)->xTruncate(s->real, size);
  if (rc == SQLITE_OK) s->owner->setSize(*s->path, size);
  return rc;
}

// From here on the calls go straight to the real file and leave the sizes behind the budget alone.
int shimSync(sqlite3_file* f, int flags) { return realMethods(f)->xSync(shim(f)->real, flags); }
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return realMethods(f)->xFileSize(shim(f)->real, size); }
int shimLock(sqlite3_file* f, int level) { return realMethods(f)->xLock(shim(f)->real, level); }
int shimUnlock(sqlite3_file* f, int level) { return realMethods(f)->xUnlock(shim(f)->real, level); }
int shimCheckReservedLock(sqlite3_file* f, int* out) { return realMethods(f)->xCheckReservedLock(shim(f)->real, out); }
int shimFileControl(sqlite3_file* f, int op, void* arg) { return realMethods(f)->xFileControl(shim(f)->real, op, arg); }
int shimSectorSize(sqlite3_file* f) { return realMethods(f)->xSectorSize(shim(f)->real); }
int shimDeviceCharacteristics(sqlite3_file* f) { return realMethods(f)->xDeviceCharacteristics(shim(f)->real); }
int shimShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return realMethods(f)->xShmMap(shim(f)->real, region, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return realMethods(f)->xShmLock(shim(f)->real, offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) { realMethods(f)->xShmBarrier(shim(f)->real); }
int shimShmUnmap(sqlite3_file* f, int deleteFlag) { return realMethods(f)->xShmUnmap(shim(f)->real, deleteFlag); }
int shimFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return realMethods(f)->xFetch(shim(f)->real, offset, amount, out);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
  return realMethods(f)->xUnfetch(shim(f)->real, offset, p);
}

// Version 3 promises SQLite the shared-memory and memory-map entries. The wrappers call the real
// file's entries unchecked, so that file must offer them too.
const sqlite3_io_methods kMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

FullDiskVfs* ownerOf(sqlite3_vfs* vfs) { return static_cast<FullDiskVfs*>(vfs->pAppData); }

int shimOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  FullDiskVfs* owner = ownerOf(vfs);
  ShimFile* s = shim(file);
  // SQLite calls xClose after a failed open only if pMethods is set, so it stays null until the
  // path and the real file are both in place.
  s->base.pMethods = nullptr;
  s->owner = owner;
  s->path = nullptr;
  s->real = reinterpret_cast<sqlite3_file*>(s + 1);
  const int rc = owner->real()->xOpen(owner->real(), name, s->real, flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  // SQLite passes no name for a temporary file; all such files share one entry in the size table.
  s->path = new std::string(name ? name : "");
  sqlite3_int64 size = 0;
  // An existing file starts at its present length, so its bytes use up budget at once and writing
  // over them is not growth.
  if (s->real->pMethods->xFileSize(s->real, &size) == SQLITE_OK) owner->setSize(*s->path, size);
  s->base.pMethods = &kMethods;
  return SQLITE_OK;
}

int shimDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  FullDiskVfs* owner = ownerOf(vfs);
  const int rc = owner->real()->xDelete(owner->real(), name, syncDir);
  // A file that was already missing takes up no room either, so its entry is dropped as well.
  if (rc == SQLITE_OK || rc == SQLITE_IOERR_DELETE_NOENT) owner->forget(name);
  return rc;
}

}  // namespace

FullDiskVfs::FullDiskVfs(long long budgetBytes) : budget_(budgetBytes), real_(sqlite3_vfs_find(nullptr)) {
  char name[64];
  // The object's address keeps the names of two live instances apart, since SQLite finds a file
  // system by name.
  std::snprintf(name, sizeof name, "fulldisk-%p", static_cast<void*>(this));
  name_ = name;
  vfs_ = new sqlite3_vfs(*real_);
  // SQLite allocates this many bytes for each open file: the shim first, then the real file object
  // that shimOpen places right behind it.
  vfs_->szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
  vfs_->pNext = nullptr;
  // SQLite keeps this pointer, so name_ must stay unchanged while the file system is registered.
  vfs_->zName = name_.c_str();
  vfs_->pAppData = this;
  vfs_->xOpen = shimOpen;
  vfs_->xDelete = shimDelete;
  // The 0 leaves the default file system in place; a database uses this one only when it is opened
  // by name. Open files point back to this object, so they must be closed before it is destroyed.
  sqlite3_vfs_register(vfs_, 0);
}

FullDiskVfs::~FullDiskVfs() {
  sqlite3_vfs_unregister(vfs_);
  delete vfs_;
}

long long FullDiskVfs::used() const {
  long long total = 0;
  for (const auto& [path, size] : sizes_) total += size;
  return total;
}

long long FullDiskVfs::sizeOf(const std::string& path) const {
  const auto it = sizes_.find(path);
  return it == sizes_.end() ? 0 : it->second;
}

bool FullDiskVfs::grow(const std::string& path, long long newEnd) {
  const long long now = sizeOf(path);
  if (newEnd <= now) return true;
  // The budget is shared by all tracked files. With a budget of 100, this file at 60 and another
  // at 20, a write ending at 80 brings the total to 100 and passes; one ending at 81 is refused.
  if (used() + (newEnd - now) > budget_) {
    ++refusals_;
    return false;
  }
  sizes_[path] = newEnd;
  return true;
}

// Does not check the budget, so opening a large file can put the total above it; after that,
// writes within a file's known size still pass and growth is refused.
void FullDiskVfs::setSize(const std::string& path, long long size) { sizes_[path] = size; }

void FullDiskVfs::forget(const std::string& path) { sizes_.erase(path); }

}  // namespace engine::testing
