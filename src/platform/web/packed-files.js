// The page program's files: the few the page fetched before the game starts (the font's faces
// and the settings), handed over as Module.packedFiles, path to bytes. They are read-only, and
// nothing else is there: the store lives in local storage. These calls stand in for Emscripten's
// own file system, which is many times larger than the little the page needs of it.
var PACKED_FILE_CALLS = {
  // Errors are the C library's numbers: ENOENT 44, EBADF 8, EROFS 69, ENOSYS 52.
  $PackedFiles: {
    /// Descriptor to { bytes, position } for each open file; 0 to 2 are the standard streams.
    open: {},
    next: 3,
    find: function (path) {
      var files = Module['packedFiles'] || {};
      return Object.prototype.hasOwnProperty.call(files, path) ? files[path] : null;
    },
  },

  __syscall_open__deps: ['$PackedFiles'],
  __syscall_open: function (path, flags, varargs) {
    var bytes = PackedFiles.find(UTF8ToString(path));
    if (!bytes) return -44;
    if ((flags & 3) !== 0) return -69; // O_WRONLY or O_RDWR
    var fd = PackedFiles.next++;
    PackedFiles.open[fd] = { bytes: bytes, position: 0 };
    return fd;
  },
  fd_read__deps: ['$PackedFiles'],
  fd_read: function (fd, iov, iovcnt, pnum) {
    var file = PackedFiles.open[fd];
    if (!file) return 8;
    var total = 0;
    for (var i = 0; i < iovcnt; ++i) {
      var at = HEAP32[(iov + i * 8) >> 2];
      var wanted = HEAP32[(iov + i * 8 + 4) >> 2];
      var count = Math.min(wanted, file.bytes.length - file.position);
      HEAPU8.set(file.bytes.subarray(file.position, file.position + count), at);
      file.position += count;
      total += count;
      if (count < wanted) break;
    }
    HEAP32[pnum >> 2] = total;
    return 0;
  },
  fd_close__deps: ['$PackedFiles'],
  fd_close: function (fd) {
    if (fd < 3) return 0;
    if (!PackedFiles.open[fd]) return 8;
    delete PackedFiles.open[fd];
    return 0;
  },
  __syscall_fstat64__deps: ['$PackedFiles'],
  __syscall_fstat64: function (fd, buf) {
    var file = PackedFiles.open[fd];
    if (!file) return -8;
    HEAPU8.fill(0, buf, buf + 88); // struct stat
    HEAP32[(buf + 12) >> 2] = 0x8124; // st_mode: a regular file, readable by all
    HEAP32[(buf + 16) >> 2] = 1; // st_nlink
    HEAP32[(buf + 40) >> 2] = file.bytes.length; // st_size
    HEAP32[(buf + 48) >> 2] = 4096; // st_blksize
    HEAP32[(buf + 52) >> 2] = Math.ceil(file.bytes.length / 512); // st_blocks
    return 0;
  },
  fd_seek__deps: ['$PackedFiles'],
  fd_seek: function (fd) {
    return PackedFiles.open[fd] ? 52 : 8;
  },
  fd_sync__deps: ['$PackedFiles'],
  fd_sync: function (fd) {
    return PackedFiles.open[fd] ? 69 : 8;
  },
};

// Everything else asked of the file system finds nothing, or cannot change it.
['stat64', 'lstat64', 'fstatat64', 'readlink', 'getdents64'].forEach(function (call) {
  PACKED_FILE_CALLS['__syscall_' + call] = function () {
    return -44;
  };
});
['chmod', 'fchmod', 'mkdir', 'rename', 'rmdir', 'unlink'].forEach(function (call) {
  PACKED_FILE_CALLS['__syscall_' + call] = function () {
    return -69;
  };
});
PACKED_FILE_CALLS.__syscall_getcwd = function () {
  return -52;
};

mergeInto(LibraryManager.library, PACKED_FILE_CALLS);
