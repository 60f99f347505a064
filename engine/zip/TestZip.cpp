#include "engine/zip/TestZip.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/platform/TestFolder.h"

namespace engine::testing {

void writeZip(const std::filesystem::path& path, const std::vector<ZipMember>& members) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive)
    throw std::runtime_error("zip_open failed");
  for (const auto& m : members) {
    zip_int64_t index;
    if (m.folder) {
      index = zip_dir_add(archive, m.name.c_str(), ZIP_FL_ENC_RAW);
    } else {
      zip_source_t* source = zip_source_buffer(archive, m.data.data(), m.data.size(), 0);
      index = zip_file_add(archive, m.name.c_str(), source, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
    }
    if (index < 0) {
      std::string why = zip_strerror(archive);
      zip_discard(archive);
      throw std::runtime_error(m.name + ": " + why);
    }
    if (m.store)
      zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    if (m.link)
      zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  if (zip_close(archive) != 0)
    throw std::runtime_error("zip_close failed");
}

std::string zipBytes(const std::vector<ZipMember>& members) {
  TestFolder folder;
  writeZip(folder / "a.zip", members);
  std::ifstream in(folder / "a.zip", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace engine::testing
