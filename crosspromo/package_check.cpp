/*
 * Hashes a file with OpenSSL and compares the result with an expected hexadecimal digest, treating
 * every failure on the way as not passed.
 */
#include "crosspromo/package_check.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <vector>

#include "host/ascii.h"

std::optional<std::string> PackageCheck::Sha256OfFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                  &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
  std::vector<char> buffer(1 << 16);
  // Reading in 64 KiB pieces keeps memory use independent of the file size. The last, short read
  // ends the loop but its bytes still count.
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = in.gcount();
    if (got > 0 &&
        EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(got)) != 1)
      return std::nullopt;
  }
  // Reaching the end of the file is normal; only a real read error discards the digest.
  if (in.bad()) return std::nullopt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0xba becomes "ba".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

bool PackageCheck::Passes(const std::filesystem::path& file, const std::string& expectedHex) {
  if (expectedHex.size() != 64) return false;
  for (char c : expectedHex)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  // With an error code, a failing file query returns false instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  auto digest = Sha256OfFile(file);
  return digest && *digest == host::AsciiLower(expectedHex);
}
