#include "platform/core/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace pm {

namespace {
std::filesystem::path& DefaultRoot() {
    static std::filesystem::path root = std::filesystem::temp_directory_path() / "pebblemoor-data";
    return root;
}
}  // namespace

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

void DataFolder::SetDefault(std::filesystem::path root) {
    DefaultRoot() = std::move(root);
}
DataFolder DataFolder::Default() {
    return DataFolder(DefaultRoot());
}

bool DataFolder::IsSafeName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool DataFolder::Ensure() const {
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    if (ec) {
        Log::Error("data folder " + root_.string() + " cannot be created: " + ec.message());
        return false;
    }
    return true;
}

bool DataFolder::Exists(const std::string& name) const {
    std::error_code ec;
    return IsSafeName(name) && std::filesystem::is_regular_file(root_ / name, ec);
}

std::optional<std::string> DataFolder::ReadText(const std::string& name) const {
    if (!IsSafeName(name)) return std::nullopt;
    std::ifstream in(root_ / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

bool DataFolder::WriteText(const std::string& name, const std::string& text) const {
    if (!IsSafeName(name)) {
        Log::Error("refused to write a file named \"" + name + "\" in the data folder");
        return false;
    }
    if (!Ensure()) return false;
    const std::string target = (root_ / name).string();
    const std::string temp = target + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write " + target + ": " + std::strerror(errno));
        return false;
    }
    const char* data = text.data();
    size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    int err = ok ? 0 : errno;
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("cannot write " + target + ": " + std::strerror(err));
    }
    return ok;
}

bool DataFolder::Delete(const std::string& name) const {
    if (!IsSafeName(name)) return false;
    std::error_code ec;
    return std::filesystem::remove(root_ / name, ec);
}

}  // namespace pm
