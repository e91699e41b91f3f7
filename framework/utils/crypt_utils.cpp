/*
 * Computes MD5 digests, CRC-32 checksums and CBC encryption through OpenSSL and zlib. Overloads
 * for text, encodings and files turn their input into bytes and end in one function per algorithm.
 * Text encryption masks the bytes, runs the cipher and writes Base64; decryption takes the same
 * steps backwards, so both sides need the same type, key and vector. Failures in the ciphers, MD5
 * and Base64 decoding are thrown as CryptoError, unreadable files as filesystem_error. The last
 * digest recorded by OnMd5Process is shared between threads behind a mutex.
 */
#include "framework/utils/crypt_utils.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>

#include "framework/utils/md5_thread.h"

namespace {

using Bytes = CryptUtils::Bytes;

// One-byte masks over even and odd positions, per cipher.
constexpr uint8_t kTripleDesMasks[2] = {0x6B, 0xB6};
constexpr uint8_t kAesMasks[2] = {0x3D, 0xD3};

// OpenSSL queues its errors per thread; emptying the queue keeps this failure from being taken for
// that of a later call.
[[noreturn]] void CryptoFail(const std::string& what) {
  ERR_clear_error();
  throw CryptUtils::CryptoError(what);
}

// Views the text without copying, so the result is valid only as long as the text is.
std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

Bytes RunCipher(const EVP_CIPHER* cipher, std::span<const uint8_t> data, std::string_view key,
                std::string_view iv, bool encrypt) {
  const Bytes keyBytes = utils_text::Encode(key, TextEncoding::ASCII);
  const Bytes ivBytes = utils_text::Encode(iv, TextEncoding::ASCII);
  // EVP_CipherInit_ex gets bare pointers and reads as many bytes as the cipher calls for, so both
  // lengths have to be settled before it runs. They are counted on the encoded bytes, not on the
  // characters passed in.
  if (static_cast<int>(keyBytes.size()) != EVP_CIPHER_get_key_length(cipher))
    CryptoFail("cipher key of unsupported length");
  if (static_cast<int>(ivBytes.size()) != EVP_CIPHER_get_iv_length(cipher))
    CryptoFail("initialisation vector of wrong length");

  // Held by a smart pointer so that the context is freed on the throwing paths too.
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      &EVP_CIPHER_CTX_free);
  if (!ctx ||
      EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes.data(), ivBytes.data(), encrypt) != 1)
    CryptoFail("cipher set-up failed");
  // Padding can add up to one whole block: 16 bytes under AES become 32.
  Bytes out(data.size() + static_cast<size_t>(EVP_CIPHER_get_block_size(cipher)));
  int written = 0;
  int total = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(),
                       static_cast<int>(data.size())) != 1)
    CryptoFail("cipher failed");
  total = written;
  // Writes behind what the update produced. When encrypting this adds the padded last block; when
  // decrypting it checks the padding and strips it.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1)
    CryptoFail(encrypt ? "cipher failed" : "cipher text does not decrypt (wrong key or padding)");
  total += written;
  out.resize(static_cast<size_t>(total));
  return out;
}

const EVP_CIPHER* TripleDes(std::string_view key) {
  // Two-key Triple-DES for 16 characters, three-key for 24.
  return key.size() == 16 ? EVP_des_ede_cbc() : EVP_des_ede3_cbc();
}

const EVP_CIPHER* Aes(std::string_view key) {
  switch (key.size()) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    // Meant for 32 characters; other lengths land here as well and fail the key length check in
    // RunCipher.
    default:
      return EVP_aes_256_cbc();
  }
}

// XOR undoes itself, so the same call masks before encryption and unmasks after decryption. The
// mask depends on the position, even or odd, counted from the start of the plain bytes.
void Scramble(Bytes& bytes, const uint8_t (&masks)[2]) {
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= masks[i % 2];
}

std::string EncryptWith(std::string_view content, const uint8_t (&masks)[2],
                        const std::function<Bytes(std::span<const uint8_t>)>& cipher) {
  Bytes bytes(content.begin(), content.end());
  Scramble(bytes, masks);
  return CryptUtils::ToBase64(cipher(bytes));
}

std::string DecryptWith(std::string_view content, const uint8_t (&masks)[2],
                        const std::function<Bytes(std::span<const uint8_t>)>& cipher) {
  // The reverse order of EncryptWith: Base64 first, then the cipher, and the masks last, because
  // they were applied to the plain bytes.
  Bytes bytes = cipher(CryptUtils::FromBase64(content));
  Scramble(bytes, masks);
  return std::string(bytes.begin(), bytes.end());
}

// Lays the checksum out lowest byte first on every platform: 0x01020304 becomes the bytes 04 03 02
// 01 and the text "BAMCAQ==". The result is 8 characters long for any value.
std::string Crc32ToBase64(int32_t crc) {
  const auto u = static_cast<uint32_t>(crc);
  const uint8_t bytes[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                            static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
  return CryptUtils::ToBase64(bytes);
}

}  // namespace

// --- Digests ---

namespace {

struct LastMd5 {
  std::mutex mutex;
  std::string value;
};

LastMd5& LastMd5State() {
  // Created on first use, which the language makes safe even when several threads arrive together.
  static LastMd5 state;
  return state;
}

}  // namespace

std::string CryptUtils::lastMd5Value() {
  LastMd5& last = LastMd5State();
  std::lock_guard lock(last.mutex);
  // The copy is made while the lock is still held, so a digest being stored meanwhile cannot tear
  // it.
  return last.value;
}

std::string CryptUtils::OnMd5Process(std::span<const uint8_t> bytes) {
  // Hashed before the lock is taken, so a long input does not block readers. With several calls at
  // once, the last to store its digest is the one remembered.
  std::string digest = Md5(bytes);
  LastMd5& last = LastMd5State();
  std::lock_guard lock(last.mutex);
  last.value = digest;
  return digest;
}

void CryptUtils::Md5Asyn(Bytes bytes, Md5Callback onfinished) {
  // The bytes are owned by value and moved on, so the caller's buffer need not last until the
  // callback.
  MD5Thread::Create(std::move(bytes), std::move(onfinished));
}

void CryptUtils::Md5FromFileAsyn(const std::filesystem::path& filePath, Md5Callback onfinished) {
  // The file is read on the calling thread before the hand-over; a file that cannot be opened
  // throws here and the callback is not called.
  Md5Asyn(ReadAllBytes(filePath), std::move(onfinished));
}

std::string CryptUtils::Md5(std::span<const uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
    CryptoFail("MD5 failed");
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, in capitals: the byte 0x3F gives "3F". Comparisons with digests in small
    // letters must allow for that.
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0x0F];
  }
  return text;
}

std::string CryptUtils::Md5(std::string_view text) {
  return Md5(AsBytes(text));
}

std::string CryptUtils::Md5(std::string_view text, TextEncoding encoding) {
  return Md5(utils_text::Encode(text, encoding));
}

std::string CryptUtils::Md5FromFile(const std::filesystem::path& filePath) {
  return Md5(ReadAllBytes(filePath));
}

int32_t CryptUtils::CRC32(std::span<const uint8_t> bytes) {
  // zlib's starting value, which is also the result for empty input: 0.
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most 4 GiB per call.
  for (size_t done = 0; done < bytes.size();) {
    // Pieces of 1 GiB stay within that limit, and passing the running value from one to the next
    // gives the same checksum as a single call.
    const size_t chunk = std::min<size_t>(bytes.size() - done, 1u << 30);
    crc = crc32(crc, bytes.data() + done, static_cast<uInt>(chunk));
    done += chunk;
  }
  // uLong may have 64 bits, so the value is narrowed to 32 first. Checksums with the top bit set
  // come out negative: 0xFFFFFFFF is -1.
  return static_cast<int32_t>(static_cast<uint32_t>(crc));
}

int32_t CryptUtils::CRC32(std::string_view text) {
  return CRC32(AsBytes(text));
}

int32_t CryptUtils::CRC32(std::string_view text, TextEncoding encoding) {
  return CRC32(utils_text::Encode(text, encoding));
}

int32_t CryptUtils::CRC32FromFile(const std::filesystem::path& filePath) {
  return CRC32(ReadAllBytes(filePath));
}

std::string CryptUtils::CRC32Base64(std::span<const uint8_t> bytes) {
  return Crc32ToBase64(CRC32(bytes));
}

std::string CryptUtils::CRC32Base64(std::string_view text) {
  return Crc32ToBase64(CRC32(text));
}

std::string CryptUtils::CRC32Base64(std::string_view text, TextEncoding encoding) {
  return Crc32ToBase64(CRC32(text, encoding));
}

std::string CryptUtils::CRC32Base64FromFile(const std::filesystem::path& filePath) {
  return Crc32ToBase64(CRC32FromFile(filePath));
}

std::span<const uint32_t, 256> CryptUtils::crcTable() {
  // The cast below reads zlib's table in place and needs entries of exactly this width. The table
  // belongs to zlib and is not copied.
  static_assert(sizeof(z_crc_t) == sizeof(uint32_t));
  return std::span<const uint32_t, 256>(reinterpret_cast<const uint32_t*>(get_crc_table()), 256);
}

// --- Ciphers ---

Bytes CryptUtils::TripleDESEncrypt(std::span<const uint8_t> data, std::string_view key,
                                   std::string_view iv) {
  return RunCipher(TripleDes(key), data, key, iv, true);
}

Bytes CryptUtils::TripleDESDecrypt(std::span<const uint8_t> data, std::string_view key,
                                   std::string_view iv) {
  return RunCipher(TripleDes(key), data, key, iv, false);
}

Bytes CryptUtils::AESEncrypt(std::span<const uint8_t> data, std::string_view key,
                             std::string_view iv) {
  return RunCipher(Aes(key), data, key, iv, true);
}

Bytes CryptUtils::AESDecrypt(std::span<const uint8_t> data, std::string_view key,
                             std::string_view iv) {
  return RunCipher(Aes(key), data, key, iv, false);
}

std::string CryptUtils::EncryptC(std::string_view content, std::string_view pw,
                                 std::string_view iv) {
  return EncryptWith(content, kTripleDesMasks,
                     [&](std::span<const uint8_t> b) { return TripleDESEncrypt(b, pw, iv); });
}

std::string CryptUtils::DecryptC(std::string_view content, std::string_view pw,
                                 std::string_view iv) {
  return DecryptWith(content, kTripleDesMasks,
                     [&](std::span<const uint8_t> b) { return TripleDESDecrypt(b, pw, iv); });
}

std::string CryptUtils::EncryptT(std::string_view content, std::string_view pw,
                                 std::string_view iv) {
  return EncryptWith(content, kAesMasks,
                     [&](std::span<const uint8_t> b) { return AESEncrypt(b, pw, iv); });
}

std::string CryptUtils::DecryptT(std::string_view content, std::string_view pw,
                                 std::string_view iv) {
  return DecryptWith(content, kAesMasks,
                     [&](std::span<const uint8_t> b) { return AESDecrypt(b, pw, iv); });
}

std::string CryptUtils::Encrypt(std::string_view content, std::string_view pw, std::string_view iv,
                                EncryptType type) {
  switch (type) {
    case EncryptType::C:
      return EncryptC(content, pw, iv);
    case EncryptType::T:
      return EncryptT(content, pw, iv);
    case EncryptType::N:
      // Passed through unchanged, without masks or Base64, so key and vector are ignored.
      return std::string(content);
  }
  // Reached by a value that is none of the enumerators, which ParseEncryptType can return for a
  // number; the result is empty text, not an exception.
  return "";
}

std::string CryptUtils::Decrypt(std::string_view content, std::string_view pw, std::string_view iv,
                                EncryptType type) {
  switch (type) {
    case EncryptType::C:
      return DecryptC(content, pw, iv);
    case EncryptType::T:
      return DecryptT(content, pw, iv);
    case EncryptType::N:
      return std::string(content);
  }
  // As in Encrypt, an unknown value gives empty text.
  return "";
}

std::string CryptUtils::Encrypt(std::string_view content, std::string_view pw, std::string_view iv,
                                std::string_view type) {
  return Encrypt(content, pw, iv, ParseEncryptType(type));
}

std::string CryptUtils::Decrypt(std::string_view content, std::string_view pw, std::string_view iv,
                                std::string_view type) {
  return Decrypt(content, pw, iv, ParseEncryptType(type));
}

// Accepts the letters, case-sensitively, or a decimal number. A number is cast without checking
// that an enumerator has it.
CryptUtils::EncryptType CryptUtils::ParseEncryptType(std::string_view name) {
  if (name == "C") return EncryptType::C;
  if (name == "T") return EncryptType::T;
  if (name == "N") return EncryptType::N;
  int value = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The whole text must be used up: "1x", an empty name and a number too large for int all throw.
  if (name.empty() || error != std::errc() || end != name.data() + name.size())
    throw std::invalid_argument("not an encryption type: \"" + std::string(name) + "\"");
  return static_cast<EncryptType>(value);
}

// --- Base64 and files ---

std::string CryptUtils::ToBase64(std::span<const uint8_t> bytes) {
  // Four characters for every started group of three bytes: 4 bytes need 8. EVP_EncodeBlock also
  // writes a closing zero, which falls on the string's own terminator.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                     static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(length));
  return text;
}

Bytes CryptUtils::FromBase64(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  // Blanks and line breaks are dropped first, so wrapped Base64 is accepted and the length test
  // sees only significant characters.
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
  if (clean.size() % 4 != 0) CryptoFail("not Base64 text");
  size_t padding = 0;
  while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=')
    ++padding;
  // An equals sign before the counted padding is refused, and so is a third one: "A===" has
  // padding 2 but its first sign at index 1. Text without any passes, since npos is larger than
  // every index.
  if (clean.find('=') < clean.size() - padding) CryptoFail("not Base64 text");
  Bytes bytes(clean.size() / 4 * 3);
  const int length =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                      static_cast<int>(clean.size()));
  if (length < 0) CryptoFail("not Base64 text");
  // EVP_DecodeBlock counts the padding as zero bytes: "BAMCAQ==" yields 6, less 2 leaves the 4
  // real ones.
  bytes.resize(static_cast<size_t>(length) - padding);
  return bytes;
}

Bytes CryptUtils::ReadAllBytes(const std::filesystem::path& filePath) {
  // Cleared so that an error left by an earlier call is not reported for this file. If opening
  // fails without setting it, ENOENT stands in.
  errno = 0;
  std::ifstream in(filePath, std::ios::binary);
  if (!in) {
    const int code = errno != 0 ? errno : ENOENT;
    throw std::filesystem::filesystem_error("cannot read file", filePath,
                                            std::error_code(code, std::generic_category()));
  }
  // Stream buffer iterators take every byte as it is, whitespace included; an empty file gives an
  // empty result.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
