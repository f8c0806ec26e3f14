/*
 * Keeps a whole file system in memory, with a cached and a flushed state side by side, so that a
 * test can cut the power at a chosen call and look at what survives. Each FileOps call takes
 * mutex_, registers itself through begin(), finds its inode by path or descriptor and works on the
 * cached state. Fsync() copies one inode's part to the flushed state, and PowerCut() settles what
 * remains. Calls are numbered from 0, and CutPowerAt() and FailAt() refer to those numbers. The
 * setup and inspection methods at the end take the mutex but are not counted.
 */
#include "tests/engine/SimulatedDisk.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <set>

namespace zb::test {

// [SECTION] Inodes and paths

namespace {
enum Kind { kFile, kFolder, kSymlink };
}  // namespace

// The plain fields are what running calls see, the durable ones what was last flushed. Both maps
// of a folder and the open descriptors share inodes, so an unlinked or replaced inode lives on
// while one of them holds it.
struct SimulatedDisk::Inode {
    int kind = kFile;
    ino_t number = 0;
    mode_t perm = 0;
    mode_t durablePerm = 0;
    std::string data;
    std::string durableData;
    std::map<std::string, Node, std::less<>> entries;
    std::map<std::string, Node, std::less<>> durableEntries;
    std::string target;
};

namespace {

// The names of a path, without the empty ones and ".": "/a//b/./c" gives a, b, c.
std::deque<std::string> namesOf(std::string_view path) {
    std::deque<std::string> names;
    size_t start = 0;
    // The bound is inclusive, which still gives a valid, empty last part; an empty path yields no
    // names. ".." is kept, because its meaning depends on the links passed on the way.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view name = path.substr(start, end - start);
        if (!name.empty() && name != ".") names.emplace_back(name);
        start = end + 1;
    }
    return names;
}

// Ends a call the way the system does. resolve() and putNode() return the error number itself
// instead, and 0 for success.
int failWith(int error) {
    errno = error;
    return -1;
}

// Linux follows no more links than this in one walk.
constexpr int kMaxLinkHops = 40;

}  // namespace

// The seed fixes the lengths that PowerCut() draws for torn files, so the same calls give the same
// outcome again.
SimulatedDisk::SimulatedDisk(uint32_t seed) : random_(seed) {
    root_ = newNode(kFolder, 0755);
}

SimulatedDisk::~SimulatedDisk() {
    // Folders hold their entries' inodes; the cached and durable entries of different folders can disagree on
    // which holds which (a folder moved and only one side flushed), so they may form a cycle: break them all.
    std::set<const Inode*> seen;
    std::vector<Node> folders;
    // Example of a cycle: /a/b is flushed, then b is moved to /b and a to /b/a. Now b's cached
    // entries hold a, while a's flushed entries still hold b. Clearing waits until the walk is
    // over, since it would pull the maps from under the loops.
    std::function<void(const Node&)> gather = [&](const Node& node) {
        if (node->kind != kFolder || !seen.insert(node.get()).second) return;
        folders.push_back(node);
        for (const auto& [name, child] : node->entries) gather(child);
        for (const auto& [name, child] : node->durableEntries) gather(child);
    };
    gather(root_);
    for (const Node& folder : folders) {
        folder->entries.clear();
        folder->durableEntries.clear();
    }
}

// The flushed data of a new inode starts empty, so a name flushed before its file can lead to an
// empty file after a cut. The mode is taken as given, with no umask.
SimulatedDisk::Node SimulatedDisk::newNode(int kind, mode_t perm) {
    auto node = std::make_shared<Inode>();
    node->kind = kind;
    node->number = nextInode_++;
    node->perm = perm & 07777;
    node->durablePerm = node->perm;
    return node;
}

// Returns 0 or an errno value. On 0 there are three outcomes: parent, name and node for an entry
// that exists; parent and name without a node for a last name that is free; a node without a
// parent for a folder reached without a last name, such as "/". Callers must check which one they
// have. A relative path starts at the root too.
int SimulatedDisk::resolve(std::string_view path, bool followLast, Lookup& out) const {
    if (path.empty()) return ENOENT;
    out = Lookup{};
    out.trailingSlash = path.back() == '/';
    // The way down is kept as a stack, so ".." after a link leads to the parent of the folder the
    // link points to. The root stays at the bottom.
    std::vector<Node> folders{root_};
    std::deque<std::string> rest = namesOf(path);
    int hops = 0;
    while (!rest.empty()) {
        std::string name = std::move(rest.front());
        rest.pop_front();
        const Node folder = folders.back();
        if (folder->kind != kFolder) return ENOTDIR;
        if (name == "..") {
            if (folders.size() > 1) folders.pop_back();
            continue;
        }
        const bool last = rest.empty();
        auto it = folder->entries.find(name);
        if (it == folder->entries.end()) {
            if (!last) return ENOENT;
            out.parent = folder;
            out.name = std::move(name);
            return 0;
        }
        const Node node = it->second;
        // A trailing slash asks for the folder behind a link, so the link is followed even when
        // the caller wants the link itself.
        if (node->kind == kSymlink && (!last || followLast || out.trailingSlash)) {
            if (++hops > kMaxLinkHops) return ELOOP;
            // The target's names go in front of those still to come. An absolute target restarts
            // at the root; a relative one goes on from the folder holding the link, as the link
            // was not pushed. For /l/x with l pointing to "/d", the rest becomes d, x.
            if (!node->target.empty() && node->target.front() == '/') folders.resize(1);
            std::deque<std::string> target = namesOf(node->target);
            rest.insert(rest.begin(), target.begin(), target.end());
            if (last && rest.empty()) break;  // a link to "/" or to "."
            continue;
        }
        if (last) {
            if (out.trailingSlash && node->kind != kFolder) return ENOTDIR;
            out.parent = folder;
            out.name = std::move(name);
            out.node = node;
            return 0;
        }
        // This may be a file; as more names follow, the check at the top of the loop then answers
        // ENOTDIR.
        folders.push_back(node);
    }
    // The walk ended on a folder without a last name ("/", "/a/.."): it has no entry that could be changed.
    if (folders.back()->kind != kFolder) return ENOTDIR;
    out.node = folders.back();
    return 0;
}

// True when target is the folder itself or lies below it in the cached tree. Rename() uses it to
// refuse moving a folder into itself, which would cut the subtree off from the root.
bool SimulatedDisk::holds(const Node& folder, const Node& target) {
    std::set<const Inode*> seen;
    std::function<bool(const Node&)> walk = [&](const Node& node) {
        if (node == target) return true;
        if (node->kind != kFolder || !seen.insert(node.get()).second) return false;
        return std::any_of(node->entries.begin(), node->entries.end(),
                           [&](const auto& entry) { return walk(entry.second); });
    };
    return walk(folder);
}

// A folder counts its own name, its "." and the ".." of each subfolder: two subfolders and a file
// make 4. For other kinds the names in the whole tree are counted, so a file that is unlinked but
// still open gives 0.
nlink_t SimulatedDisk::linkCount(const Node& node) const {
    if (node->kind == kFolder) {
        return static_cast<nlink_t>(2 + std::count_if(node->entries.begin(), node->entries.end(),
                                                      [](const auto& e) { return e.second->kind == kFolder; }));
    }
    nlink_t count = 0;
    std::set<const Inode*> seen;
    std::function<void(const Node&)> walk = [&](const Node& folder) {
        if (!seen.insert(folder.get()).second) return;
        for (const auto& [name, child] : folder->entries) {
            if (child == node) ++count;
            if (child->kind == kFolder) walk(child);
        }
    };
    walk(root_);
    return count;
}

void SimulatedDisk::fillStat(const Node& node, struct stat* info) const {
    std::memset(info, 0, sizeof *info);
    const mode_t type = node->kind == kFolder ? S_IFDIR : node->kind == kSymlink ? S_IFLNK : S_IFREG;
    info->st_mode = type | node->perm;
    info->st_ino = node->number;
    info->st_nlink = linkCount(node);
    const size_t size = node->kind == kSymlink ? node->target.size() : node->kind == kFile ? node->data.size() : 4096;
    info->st_size = static_cast<off_t>(size);
    info->st_blksize = 4096;
    // Rounds up to units of 512 bytes: 0 bytes take 0 blocks, 1 byte takes 1, 513 take 2.
    info->st_blocks = static_cast<blkcnt_t>((size + 511) / 512);
}

SimulatedDisk::OpenFile* SimulatedDisk::file(int fd) {
    auto it = files_.find(fd);
    return it == files_.end() ? nullptr : &it->second;
}

// [SECTION] Power and failures

bool SimulatedDisk::begin(std::string call) {
    // Runs before a call touches any state, so a refusal leaves the disk unchanged. Refused calls
    // are recorded too, so steps count attempts. With a cut at 2, calls 0 and 1 work and those
    // from 2 on give EIO until PowerCut(); a planned failure strikes once.
    const int step = static_cast<int>(calls_.size());
    calls_.push_back(std::move(call));
    if (cutAt_ && step >= *cutAt_) {
        errno = EIO;
        return false;
    }
    auto failure = failures_.find(step);
    if (failure != failures_.end()) {
        errno = failure->second;
        failures_.erase(failure);
        return false;
    }
    return true;
}

int SimulatedDisk::steps() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(calls_.size());
}

std::vector<std::string> SimulatedDisk::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

// Steps count from construction, and PowerCut() leaves calls_ alone, so a later cut is chosen
// relative to steps().
void SimulatedDisk::CutPowerAt(int step) {
    std::lock_guard lock(mutex_);
    cutAt_ = step;
}

// True once a call has run into the cut: with a cut at 2, that takes three recorded calls.
bool SimulatedDisk::poweredOff() const {
    std::lock_guard lock(mutex_);
    return cutAt_ && static_cast<int>(calls_.size()) > *cutAt_;
}

void SimulatedDisk::FailAt(int step, int error) {
    std::lock_guard lock(mutex_);
    failures_[step] = error;
}

void SimulatedDisk::SetMaxWriteSize(size_t bytes) {
    std::lock_guard lock(mutex_);
    maxWrite_ = bytes;
}

void SimulatedDisk::SetHardLinks(bool supported) {
    std::lock_guard lock(mutex_);
    hardLinks_ = supported;
}

void SimulatedDisk::PowerCut(Mode mode) {
    std::lock_guard lock(mutex_);
    std::set<const Inode*> seen;
    // What the next boot finds is reached from the root through the entries that survive, so only those inodes
    // are visited; the rest (unlinked, or named only in the lost cache) are gone.
    std::function<void(const Node&)> settle = [&](const Node& node) {
        // A file with two names must not be shortened twice, and folders may form a cycle.
        if (!seen.insert(node.get()).second) return;
        if (node->kind == kFolder) {
            if (mode == Mode::DropUnflushed) {
                node->entries = node->durableEntries;
            } else {
                node->durableEntries = node->entries;
            }
            for (const auto& [name, child] : node->entries) settle(child);
        } else if (node->kind == kFile) {
            if (mode == Mode::DropUnflushed) {
                node->data = node->durableData;
                node->perm = node->durablePerm;
            } else {
                // Unflushed data may have reached the disk in part: the file keeps a random
                // prefix, for "hello" 0 to 5 bytes. Data equal to its flushed copy stays whole.
                if (node->data != node->durableData) {
                    std::uniform_int_distribution<size_t> length(0, node->data.size());
                    node->data.resize(length(random_));
                }
                node->durableData = node->data;
                node->durablePerm = node->perm;
            }
        }
    };
    settle(root_);
    // Descriptors do not survive the restart, and the planned cut and failures are dropped, so
    // calls work again.
    files_.clear();
    cutAt_.reset();
    failures_.clear();
}

// [SECTION] FileOps

int SimulatedDisk::Open(const char* path, int flags, mode_t mode) {
    std::lock_guard lock(mutex_);
    if (!begin(std::string("open ") + path)) return -1;
    const int access = flags & O_ACCMODE;
    const bool create = (flags & O_CREAT) != 0;
    const bool exclusive = create && (flags & O_EXCL) != 0;
    Lookup at;
    // O_CREAT|O_EXCL never follows a last link: the name itself must be new.
    if (int error = resolve(path, !exclusive && (flags & O_NOFOLLOW) == 0, at)) return failWith(error);
    Node node = at.node;
    if (node == nullptr) {
        if (!create) return failWith(ENOENT);
        if (at.trailingSlash) return failWith(EISDIR);
        node = newNode(kFile, mode);
        // The cached folder alone learns the new name. Until that folder is flushed, a cut with
        // DropUnflushed loses the file even if its own data was flushed.
        at.parent->entries[at.name] = node;
    } else {
        if (exclusive) return failWith(EEXIST);
        // Reached with O_NOFOLLOW; without it resolve() has followed the link.
        if (node->kind == kSymlink) return failWith(ELOOP);
        if ((flags & O_DIRECTORY) != 0 && node->kind != kFolder) return failWith(ENOTDIR);
        if (node->kind == kFolder && (access != O_RDONLY || create)) return failWith(EISDIR);
        // The flushed copy keeps the old bytes, so they come back if the power goes before the
        // next Fsync() and unflushed data is dropped.
        if ((flags & O_TRUNC) != 0 && access != O_RDONLY) node->data.clear();
    }
    int fd = 3;
    while (files_.count(fd) != 0) ++fd;
    // The descriptor holds the inode, not the path, so it stays usable after the file is renamed
    // or unlinked.
    files_[fd] = OpenFile{node, access, 0};
    return fd;
}

ssize_t SimulatedDisk::Read(int fd, void* data, size_t size) {
    std::lock_guard lock(mutex_);
    if (!begin("read " + std::to_string(fd))) return -1;
    OpenFile* open = file(fd);
    if (open == nullptr || open->access == O_WRONLY) return failWith(EBADF);
    if (open->node->kind == kFolder) return failWith(EISDIR);
    const std::string& bytes = open->node->data;
    // Another descriptor may have truncated the file below this offset; returning here keeps the
    // subtraction from wrapping around.
    if (open->offset >= bytes.size()) return 0;
    const size_t n = std::min(size, bytes.size() - open->offset);
    std::memcpy(data, bytes.data() + open->offset, n);
    open->offset += n;
    return static_cast<ssize_t>(n);
}

ssize_t SimulatedDisk::Write(int fd, const void* data, size_t size) {
    std::lock_guard lock(mutex_);
    if (!begin("write " + std::to_string(fd) + " " + std::to_string(size) + " bytes")) return -1;
    OpenFile* open = file(fd);
    if (open == nullptr || open->access == O_RDONLY) return failWith(EBADF);
    // With a limit of 4, a write of 10 bytes returns 4 and the caller has to go on with the other
    // 6. A limit of 0 means none.
    const size_t n = maxWrite_ == 0 ? size : std::min(size, maxWrite_);
    std::string& bytes = open->node->data;
    if (bytes.size() < open->offset + n) bytes.resize(open->offset + n);
    std::memcpy(bytes.data() + open->offset, data, n);
    open->offset += n;
    return static_cast<ssize_t>(n);
}

// Flushing a file does not store its name, and flushing a folder stores names but not the contents
// behind them. A replacement that must survive needs the file flushed before the rename and the
// folder after it.
int SimulatedDisk::Fsync(int fd) {
    std::lock_guard lock(mutex_);
    if (!begin("fsync " + std::to_string(fd))) return -1;
    OpenFile* open = file(fd);
    if (open == nullptr) return failWith(EBADF);
    Inode& node = *open->node;
    if (node.kind == kFolder) {
        node.durableEntries = node.entries;
    } else {
        node.durableData = node.data;
        node.durablePerm = node.perm;
    }
    return 0;
}

int SimulatedDisk::Fstat(int fd, struct stat* info) {
    std::lock_guard lock(mutex_);
    if (!begin("fstat " + std::to_string(fd))) return -1;
    OpenFile* open = file(fd);
    if (open == nullptr) return failWith(EBADF);
    fillStat(open->node, info);
    return 0;
}

int SimulatedDisk::Fchmod(int fd, mode_t mode) {
    std::lock_guard lock(mutex_);
    if (!begin("fchmod " + std::to_string(fd))) return -1;
    OpenFile* open = file(fd);
    if (open == nullptr) return failWith(EBADF);
    open->node->perm = mode & 07777;
    return 0;
}

// Closing flushes nothing. When begin() refuses, the descriptor stays open.
int SimulatedDisk::Close(int fd) {
    std::lock_guard lock(mutex_);
    if (!begin("close " + std::to_string(fd))) return -1;
    if (files_.erase(fd) == 0) return failWith(EBADF);
    return 0;
}

int SimulatedDisk::Stat(const char* path, struct stat* info) {
    std::lock_guard lock(mutex_);
    if (!begin(std::string("stat ") + path)) return -1;
    Lookup at;
    if (int error = resolve(path, true, at)) return failWith(error);
    if (at.node == nullptr) return failWith(ENOENT);
    fillStat(at.node, info);
    return 0;
}

int SimulatedDisk::Lstat(const char* path, struct stat* info) {
    std::lock_guard lock(mutex_);
    if (!begin(std::string("lstat ") + path)) return -1;
    Lookup at;
    if (int error = resolve(path, false, at)) return failWith(error);
    if (at.node == nullptr) return failWith(ENOENT);
    fillStat(at.node, info);
    return 0;
}

int SimulatedDisk::Mkdir(const char* path, mode_t mode) {
    std::lock_guard lock(mutex_);
    if (!begin(std::string("mkdir ") + path)) return -1;
    Lookup at;
    if (int error = resolve(path, false, at)) return failWith(error);
    // Paths without a last name, such as "/", resolve to a folder and stop here, so parent is set
    // below.
    if (at.node != nullptr) return failWith(EEXIST);
    at.parent->entries[at.name] = newNode(kFolder, mode);
    return 0;
}

int SimulatedDisk::Rename(const char* from, const char* to) {
    std::lock_guard lock(mutex_);
    if (!begin(std::string("rename ") + from + " -> " + to)) return -1;
    Lookup source;
    Lookup target;
    if (int error = resolve(from, false, source)) return failWith(error);
    if (source.node == nullptr) return failWith(ENOENT);
    if (source.parent == nullptr) return failWith(EBUSY);
    if (int error = resolve(to, false, target)) return failWith(error);
    if (target.parent == nullptr) return failWith(EBUSY);
    // Two names of one inode: POSIX leaves both in place and succeeds.
    if (target.node == source.node) return 0;
    if (source.node->kind == kFolder) {
        if (holds(source.node, target.parent)) return failWith(EINVAL);
        if (target.node != nullptr && target.node->kind != kFolder) return failWith(ENOTDIR);
        if (target.node != nullptr && !target.node->entries.empty()) return failWith(ENOTEMPTY);
    } else if (target.node != nullptr && target.node->kind == kFolder) {
        return failWith(EISDIR);
    }
    // The source entry goes first: when both names are in one folder the target assignment must not be undone.
    Node node = source.node;
    source.parent->entries.erase(source.name);
    // A replaced inode can still be held by the flushed entries, so a cut with DropUnflushed
    // before the folder is flushed brings the old file back.
    target.parent->entries[target.name] = std::move(node);
    return 0;
}

int SimulatedDisk::Link(const char* from, const char* to) {
    std::lock_guard lock(mutex_);
    if (!begin(std::string("link ") + from + " -> " + to)) return -1;
    Lookup source;
    Lookup target;
    // Like Linux, a last link of `from` is not followed: the new name shares the link itself.
    if (int error = resolve(from, false, source)) return failWith(error);
    if (source.node == nullptr) return failWith(ENOENT);
    if (int error = resolve(to, false, target)) return failWith(error);
    if (target.node != nullptr) return failWith(EEXIST);
    if (source.node->kind == kFolder || !hardLinks_) return failWith(EPERM);
    target.parent->entries[target.name] = source.node;
    return 0;
}

int SimulatedDisk::Unlink(const char* path) {
    std::lock_guard lock(mutex_);
    if (!begin(std::string("unlink ") + path)) return -1;
    Lookup at;
    if (int error = resolve(path, false, at)) return failWith(error);
    if (at.node == nullptr) return failWith(ENOENT);
    // Also stops paths without a last name, which resolve to a folder and have no parent to erase
    // from.
    if (at.node->kind == kFolder) return failWith(EISDIR);
    at.parent->entries.erase(at.name);
    return 0;
}

// [SECTION] The test's own view

bool SimulatedDisk::Exists(std::string_view path) const {
    std::lock_guard lock(mutex_);
    Lookup at;
    // A link counts as existing even when its target is missing.
    return resolve(path, false, at) == 0 && at.node != nullptr;
}

// Shows the cached bytes, flushed or not. A missing path and an empty file both give an empty
// string.
std::string SimulatedDisk::Contents(std::string_view path) const {
    std::lock_guard lock(mutex_);
    Lookup at;
    if (resolve(path, true, at) != 0 || at.node == nullptr || at.node->kind != kFile) return {};
    return at.node->data;
}

std::vector<std::string> SimulatedDisk::List(std::string_view folder) const {
    std::lock_guard lock(mutex_);
    Lookup at;
    std::vector<std::string> names;
    if (resolve(folder, true, at) != 0 || at.node == nullptr || at.node->kind != kFolder) return names;
    for (const auto& [name, node] : at.node->entries) names.push_back(name);
    return names;
}

int SimulatedDisk::ModeOf(std::string_view path) const {
    std::lock_guard lock(mutex_);
    Lookup at;
    if (resolve(path, false, at) != 0 || at.node == nullptr) return -1;
    return static_cast<int>(at.node->perm);
}

// Puts the entry into both states, so starting files need no flush to survive a cut, provided
// their folder survives. A replaced file gets a new inode; descriptors opened before keep the old
// one.
int SimulatedDisk::putNode(std::string_view path, const Node& node, bool replaceFile) {
    Lookup at;
    if (int error = resolve(path, false, at)) return error;
    if (at.parent == nullptr) return EBUSY;
    if (at.node != nullptr && !(replaceFile && at.node->kind == kFile)) return EEXIST;
    at.parent->entries[at.name] = node;
    at.parent->durableEntries[at.name] = node;
    return 0;
}

bool SimulatedDisk::WriteFile(std::string_view path, std::string_view data, mode_t mode) {
    std::lock_guard lock(mutex_);
    Node node = newNode(kFile, mode);
    node->data = data;
    node->durableData = node->data;
    return putNode(path, node, true) == 0;
}

bool SimulatedDisk::MakeFolder(std::string_view path, mode_t mode) {
    std::lock_guard lock(mutex_);
    return putNode(path, newNode(kFolder, mode), false) == 0;
}

// The target is stored as text and not looked up, so links to missing places or to themselves can
// be made.
bool SimulatedDisk::MakeSymlink(std::string_view path, std::string_view target) {
    std::lock_guard lock(mutex_);
    Node node = newNode(kSymlink, 0777);
    node->target = target;
    return putNode(path, node, false) == 0;
}

}  // namespace zb::test
