#pragma once
// Digests (MD5, CRC-32) and two text ciphers (Triple-DES and AES in CBC mode
// with PKCS#7 padding). Keys and initialisation vectors are always the
// caller's: nothing here holds or stores one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/text_encoding.h"

class CryptUtils {
 public:
  using Bytes = std::vector<uint8_t>;

  enum class EncryptType { C = 1, T = 2, N = 3 };

  // A key or initialisation vector of the wrong length, text that is not
  // Base64, or cipher text that does not decrypt to valid padding.
  class CryptoError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // 32 upper-case hexadecimal digits.
  static std::string Md5(std::span<const uint8_t> bytes);
  static std::string Md5(std::string_view text);  // UTF-8
  static std::string Md5(std::string_view text, TextEncoding encoding);
  // std::filesystem::filesystem_error when the file cannot be read.
  static std::string Md5FromFile(const std::filesystem::path& filePath);

  // Digest on a worker thread, one per request. onfinished (when given)
  // receives the digest of these very bytes on the main thread, in the
  // frame after the worker ends; the worker's scene object "__MD5Thread__"
  // then goes. Needs a running engine.
  using Md5Callback = std::function<void(const std::string& digest)>;
  class MD5Thread;
  static void Md5Asyn(Bytes bytes, Md5Callback onfinished);
  // Reads the file on the calling thread first (filesystem_error when it cannot).
  static void Md5FromFileAsyn(const std::filesystem::path& filePath, Md5Callback onfinished);
  // The worker's body: the digest, also recorded as the latest.
  static std::string OnMd5Process(std::span<const uint8_t> bytes);
  // The digest a worker finished most recently ("" before any).
  static std::string lastMd5Value();

  // The IEEE 802.3 CRC-32 read as a signed integer.
  static int32_t CRC32(std::span<const uint8_t> bytes);
  static int32_t CRC32(std::string_view text);
  static int32_t CRC32(std::string_view text, TextEncoding encoding);
  static int32_t CRC32FromFile(const std::filesystem::path& filePath);
  // Base64 of the CRC's four bytes, little-endian first: 8 characters.
  static std::string CRC32Base64(std::span<const uint8_t> bytes);
  static std::string CRC32Base64(std::string_view text);
  static std::string CRC32Base64(std::string_view text, TextEncoding encoding);
  static std::string CRC32Base64FromFile(const std::filesystem::path& filePath);
  // The table of the reflected polynomial 0xEDB88320.
  static std::span<const uint32_t, 256> crcTable();

  // key: 16 or 24 ASCII characters; iv: 8.
  static Bytes TripleDESEncrypt(std::span<const uint8_t> data, std::string_view key,
                                std::string_view iv);
  static Bytes TripleDESDecrypt(std::span<const uint8_t> data, std::string_view key,
                                std::string_view iv);
  // key: 16, 24 or 32 ASCII characters; iv: 16.
  static Bytes AESEncrypt(std::span<const uint8_t> data, std::string_view key, std::string_view iv);
  static Bytes AESDecrypt(std::span<const uint8_t> data, std::string_view key, std::string_view iv);

  // Scrambled UTF-8 text under Triple-DES (C) or AES (T), as Base64.
  static std::string EncryptC(std::string_view content, std::string_view pw, std::string_view iv);
  static std::string DecryptC(std::string_view content, std::string_view pw, std::string_view iv);
  static std::string EncryptT(std::string_view content, std::string_view pw, std::string_view iv);
  static std::string DecryptT(std::string_view content, std::string_view pw, std::string_view iv);

  // N leaves the content as it is; a value that names no type gives "".
  static std::string Encrypt(std::string_view content, std::string_view pw, std::string_view iv,
                             EncryptType type);
  static std::string Decrypt(std::string_view content, std::string_view pw, std::string_view iv,
                             EncryptType type);
  // type is "C", "T" or "N" (exact case) or a decimal value;
  // std::invalid_argument for anything else.
  static std::string Encrypt(std::string_view content, std::string_view pw, std::string_view iv,
                             std::string_view type);
  static std::string Decrypt(std::string_view content, std::string_view pw, std::string_view iv,
                             std::string_view type);
  static EncryptType ParseEncryptType(std::string_view name);

  static std::string ToBase64(std::span<const uint8_t> bytes);
  // CryptoError when text is not Base64 (white space is skipped).
  static Bytes FromBase64(std::string_view text);

  static Bytes ReadAllBytes(const std::filesystem::path& filePath);
};
