/*
 * Checks CryptUtils against fixed vectors and by round trips. Digest tests compare known texts,
 * byte vectors and a temporary file, so the overloads must agree on the same bytes. Cipher tests
 * first pin the raw CBC functions to known output, then use those to look beneath the text ciphers
 * and show that a masking step precedes encryption. The remaining tests cover the choice of cipher
 * by type, the errors for bad input and the strictness of Base64. The tests share no state apart
 * from the helper that turns text into bytes.
 */
#include "framework/utils/crypt_utils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

using Bytes = CryptUtils::Bytes;

// Copies the characters without a terminating zero, so B("") is an empty vector and B("abc") has
// three bytes.
Bytes B(std::string_view s) {
  return Bytes(s.begin(), s.end());
}

TEST(CryptDigestTest, Md5IsUpperCaseHex) {
  EXPECT_EQ("D41D8CD98F00B204E9800998ECF8427E", CryptUtils::Md5(""));
  EXPECT_EQ("900150983CD24FB0D6963F7D28E17F72", CryptUtils::Md5("abc"));
  EXPECT_EQ("900150983CD24FB0D6963F7D28E17F72", CryptUtils::Md5(B("abc")));
  EXPECT_EQ("BE50E8478CF24FF3595BC7307FB91B50", CryptUtils::Md5("h\u00e9llo"));
  // The digest covers the encoded bytes, not the characters: in UTF-16LE "abc" is six bytes, so
  // its digest differs from the one above.
  EXPECT_EQ("CE1473CF80C6B3FDA8E3DFC006ADC315", CryptUtils::Md5("abc", TextEncoding::UTF16LE));
  EXPECT_EQ("4C654B1E9F349696BE9B84F27A9965AA", CryptUtils::Md5("h\u00e9llo", TextEncoding::ASCII));
  // These texts check only the shape of the result: 16 digest bytes give 32 digits whatever the
  // input length, including none and a four-byte UTF-8 character.
  for (const char* text : {"", "x", "a longer text with \xF0\x9F\x98\x80"}) {
    std::string md5 = CryptUtils::Md5(text);
    ASSERT_EQ(32u, md5.size());
    EXPECT_EQ(std::string::npos, md5.find_first_not_of("0123456789ABCDEF")) << md5;
  }
}

TEST(CryptDigestTest, Crc32IsSignedIeee) {
  struct Case {
    const char* text;
    int32_t crc;
    const char* base64;
  };
  // The last two columns are the same four bytes. For "123456789" the CRC is 0xCBF43926, which is
  // -873187034 as a signed integer; its bytes from the lowest up are 26 39 F4 CB, and those encode
  // to "Jjn0yw==".
  const Case cases[] = {
      {"", 0, "AAAAAA=="},
      {"123456789", -873187034, "Jjn0yw=="},
      {"The quick brown fox jumps over the lazy dog", 1095738169, "OaNPQQ=="},
      {"h\u00e9llo", -1640267210, "NoI7ng=="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.crc, CryptUtils::CRC32(c.text)) << c.text;
    EXPECT_EQ(c.crc, CryptUtils::CRC32(B(c.text))) << c.text;
    EXPECT_EQ(c.base64, CryptUtils::CRC32Base64(c.text)) << c.text;
  }
  // Spells out the UTF-16LE bytes of "ab" by hand, so a wrong byte order or an added byte order
  // mark would change the CRC.
  EXPECT_EQ(CryptUtils::CRC32(Bytes{'a', 0, 'b', 0}),
            CryptUtils::CRC32("ab", TextEncoding::UTF16LE));
  EXPECT_EQ(0x77073096u, CryptUtils::crcTable()[1]);
  EXPECT_EQ(0x2D02EF8Du, CryptUtils::crcTable()[255]);
}

TEST(CryptDigestTest, FileDigests) {
  const auto path = std::filesystem::temp_directory_path() / "crypt_utils_test_file.bin";
  {
    // The inner block closes the stream, which flushes the nine bytes to disk before the digests
    // read them.
    std::ofstream out(path, std::ios::binary);
    out << "123456789";
  }
  EXPECT_EQ(-873187034, CryptUtils::CRC32FromFile(path));
  EXPECT_EQ("Jjn0yw==", CryptUtils::CRC32Base64FromFile(path));
  EXPECT_EQ(CryptUtils::Md5("123456789"), CryptUtils::Md5FromFile(path));
  // Removing the file first makes the same path unreadable for the two error checks below.
  std::filesystem::remove(path);
  EXPECT_THROW(CryptUtils::Md5FromFile(path), std::filesystem::filesystem_error);
  EXPECT_THROW(CryptUtils::CRC32FromFile(path), std::filesystem::filesystem_error);
}

TEST(CryptCipherTest, BlockCiphersMatchStandardCbcWithPkcs7) {
  // Function pointers let one loop drive both ciphers, as the four functions share a signature.
  struct Case {
    const char* name;
    Bytes (*encrypt)(std::span<const uint8_t>, std::string_view, std::string_view);
    Bytes (*decrypt)(std::span<const uint8_t>, std::string_view, std::string_view);
    const char* key;
    const char* iv;
    const char* base64;
  };
  const Case cases[] = {
      {"3DES-24", CryptUtils::TripleDESEncrypt, CryptUtils::TripleDESDecrypt,
       "0123456789abcdefghijklmn", "12345678", "bPa9A+nbmcAAMOQrinxvaA=="},
      {"3DES-16", CryptUtils::TripleDESEncrypt, CryptUtils::TripleDESDecrypt, "0123456789abcdef",
       "12345678", "VClF1sNeXoD0HsDxOowYAg=="},
      {"AES-128", CryptUtils::AESEncrypt, CryptUtils::AESDecrypt, "0123456789abcdef",
       "fedcba9876543210", "SaEcOZ2TrO683BP265Zhlw=="},
      {"AES-256", CryptUtils::AESEncrypt, CryptUtils::AESDecrypt,
       "0123456789abcdef0123456789abcdef", "fedcba9876543210", "RDfWG2v0AglrJIc9iQqIMg=="},
  };
  // The text has 14 bytes, so PKCS#7 adds two bytes of value 2. The resulting 16 bytes are two
  // Triple-DES blocks or one AES block, hence 24 Base64 characters in each case.
  for (const Case& c : cases) {
    Bytes cipher = c.encrypt(B("attack at dawn"), c.key, c.iv);
    EXPECT_EQ(c.base64, CryptUtils::ToBase64(cipher)) << c.name;
    EXPECT_EQ(B("attack at dawn"), c.decrypt(cipher, c.key, c.iv)) << c.name;
  }
}

TEST(CryptCipherTest, TextCiphersRoundTrip) {
  // The lengths aim at the padding: the empty text becomes one block of padding alone, and 16
  // bytes fill whole blocks, so a further full block must be added and removed again.
  const std::string texts[] = {"", "a", "exactly 16 bytes", "multi-line\nh\u00e9llo \u4e16\u754c",
                               std::string(1000, 'z')};
  for (const std::string& text : texts) {
    std::string c = CryptUtils::EncryptC(text, "0123456789abcdefghijklmn", "12345678");
    EXPECT_EQ(text, CryptUtils::DecryptC(c, "0123456789abcdefghijklmn", "12345678"));
    std::string t = CryptUtils::EncryptT(text, "0123456789abcdef", "fedcba9876543210");
    EXPECT_EQ(text, CryptUtils::DecryptT(t, "0123456789abcdef", "fedcba9876543210"));
    // Takes the route through the type name, which must reach the same cipher in both directions.
    EXPECT_EQ(text, CryptUtils::Decrypt(
                        CryptUtils::Encrypt(text, "0123456789abcdef", "fedcba9876543210", "T"),
                        "0123456789abcdef", "fedcba9876543210", "T"));
  }
}

TEST(CryptCipherTest, TextCiphersScrambleBeforeEncrypting) {
  const std::string key = "0123456789abcdef";
  // The key has 16 characters, so it also has the right length for the AES initialisation vector.
  const std::string plain = CryptUtils::ToBase64(CryptUtils::AESEncrypt(B("secret"), key, key));
  const std::string scrambled = CryptUtils::EncryptT("secret", key, key);
  EXPECT_NE(plain, scrambled);
  // The same bytes come back from the plain cipher, but scrambled.
  Bytes raw = CryptUtils::AESDecrypt(CryptUtils::FromBase64(scrambled), key, key);
  // Six bytes for six letters: scrambling keeps the length, and the padding is already gone.
  ASSERT_EQ(6u, raw.size());
  EXPECT_NE(B("secret"), raw);
  EXPECT_EQ(raw[0] ^ 's', raw[2] ^ 'c');  // one mask on even positions
  EXPECT_EQ(raw[1] ^ 'e', raw[3] ^ 'r');  // another on odd ones
  EXPECT_NE(raw[0] ^ 's', raw[1] ^ 'e');
}

TEST(CryptCipherTest, EncryptTypes) {
  const std::string key = "0123456789abcdefghijklmn", iv = "12345678";
  EXPECT_EQ("plain", CryptUtils::Encrypt("plain", key, iv, CryptUtils::EncryptType::N));
  EXPECT_EQ("plain", CryptUtils::Encrypt("plain", key, iv, "N"));
  EXPECT_EQ("plain", CryptUtils::Decrypt("plain", key, iv, "3"));
  // "0" is a valid number that names no type, so it gives the empty text, whereas text that does
  // not parse throws, as in the loop below.
  EXPECT_EQ("", CryptUtils::Encrypt("plain", key, iv, "0"));
  EXPECT_EQ("", CryptUtils::Decrypt("plain", key, iv, static_cast<CryptUtils::EncryptType>(7)));
  EXPECT_EQ(CryptUtils::EncryptC("plain", key, iv), CryptUtils::Encrypt("plain", key, iv, "1"));
  EXPECT_EQ(CryptUtils::EncryptC("plain", key, iv), CryptUtils::Encrypt("plain", key, iv, "C"));
  // Near misses of valid names: wrong case, unknown letter, nothing at all, a trailing space and a
  // fraction.
  for (const char* bad : {"c", "X", "", "C ", "1.5"})
    EXPECT_THROW(CryptUtils::Encrypt("plain", key, iv, bad), std::invalid_argument) << bad;
}

TEST(CryptCipherTest, BadKeysTextsAndPaddingAreErrors) {
  using E = CryptUtils::CryptoError;
  EXPECT_THROW(CryptUtils::EncryptC("x", "short", "12345678"), E);
  EXPECT_THROW(CryptUtils::EncryptC("x", "0123456789abcdefghijklmn", "1234567"), E);
  // This key has 25 characters, one more than the 24 that AES accepts.
  EXPECT_THROW(CryptUtils::EncryptT("x", "0123456789abcdefghijklmn0", "fedcba9876543210"), E);
  EXPECT_THROW(CryptUtils::EncryptT("x", "0123456789abcdef", "12345678"), E);
  EXPECT_THROW(CryptUtils::DecryptT("not base64!", "0123456789abcdef", "fedcba9876543210"), E);
  // Five characters cannot be whole Base64 groups of four, although "QUJD" alone is valid.
  EXPECT_THROW(CryptUtils::DecryptT("QUJD=", "0123456789abcdef", "fedcba9876543210"), E);
  // Cipher text that is not a whole number of blocks.
  EXPECT_THROW(CryptUtils::DecryptT("QUJD", "0123456789abcdef", "fedcba9876543210"), E);
  // The wrong key leaves invalid padding.
  std::string c = CryptUtils::EncryptT("attack at dawn", "0123456789abcdef", "fedcba9876543210");
  // A wrong key can yield valid padding by chance, so this check relies on its fixed text, keys
  // and vector, which give the same bytes on every run. Changing one of them may need another
  // wrong key.
  EXPECT_THROW(CryptUtils::DecryptT(c, "fedcba9876543210", "fedcba9876543210"), E);
}

TEST(CryptBase64Test, RoundTripAndStrictness) {
  // Lengths 0 to 6 cover each remainder modulo 3, and so the endings with no, one and two padding
  // signs.
  for (std::string_view s : {"", "f", "fo", "foo", "foob", "fooba", "foobar"})
    EXPECT_EQ(B(s), CryptUtils::FromBase64(CryptUtils::ToBase64(B(s)))) << s;
  EXPECT_EQ("Zm9vYmFy", CryptUtils::ToBase64(B("foobar")));
  EXPECT_EQ(B("foobar"), CryptUtils::FromBase64("Zm9v\nYmFy"));
  // Padding may stand only at the end, so a sign in the middle of a group is refused, as is the
  // incomplete second group below.
  EXPECT_THROW(CryptUtils::FromBase64("Zm=vYmFy"), CryptUtils::CryptoError);
  EXPECT_THROW(CryptUtils::FromBase64("Zm9vY"), CryptUtils::CryptoError);
}

}  // namespace
