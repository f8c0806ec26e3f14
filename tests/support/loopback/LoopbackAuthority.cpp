// The throwaway authority, with OpenSSL: P-256 keys, SHA-256 signatures, the server certificate for the IP address
// 127.0.0.1 only.
#include "tests/support/loopback/LoopbackAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace zb::test {

namespace {

// The context carries both certificates because "hash" is worked out from the subject's public key
// and "keyid" from the issuer's certificate. The key must therefore be set before this is called.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not it was added.
    X509_EXTENSION_free(ext);
    return ok;
}

// A certificate for `key` named `commonName`, signed by `issuerKey` (itself when `issuer` is null); null on failure.
X509* MakeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool authority) {
    X509* cert = X509_new();
    if (!cert) return nullptr;
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert, 2);
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    // Clears the top bit, so that the serial stays below 2^63 and fits eight bytes as a positive
    // number: 0xff becomes 0x7f.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    // Starts an hour in the past, so that a small difference between clocks does not make the
    // certificate "not yet valid".
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Zembrolia tests"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A self-signed certificate takes its issuer name from its own subject, which is why the
    // subject is filled in first.
    X509* signer = issuer ? issuer : cert;
    X509_set_issuer_name(cert, X509_get_subject_name(signer));
    bool ok = AddExtension(cert, signer, NID_subject_key_identifier, "hash");
    if (authority) {
        ok = ok && AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        ok = ok && AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        // "keyid" copies the issuer's subject key identifier, so the authority's certificate must
        // already have that extension.
        ok = ok && AddExtension(cert, signer, NID_authority_key_identifier, "keyid");
        ok = ok && AddExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        ok = ok && AddExtension(cert, signer, NID_key_usage, "critical,digitalSignature");
        ok = ok && AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        ok = ok && AddExtension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1");
    }
    // Signing comes last because the signature covers all the fields above. X509_sign returns the
    // signature's length, and 0 on failure.
    if (!ok || X509_sign(cert, issuerKey, EVP_sha256()) <= 0) {
        X509_free(cert);
        return nullptr;
    }
    return cert;
}

}  // namespace

// Returns at the first failure with ok_ still false; the members made so far are left to the
// destructor.
LoopbackAuthority::LoopbackAuthority(const std::string& caFile) {
    caKey_ = EVP_EC_gen("P-256");
    serverKey_ = EVP_EC_gen("P-256");
    if (!caKey_ || !serverKey_) return;
    caCert_ = MakeCert(caKey_, "Zembrolia throwaway test authority", nullptr, caKey_, true);
    if (caCert_) serverCert_ = MakeCert(serverKey_, "127.0.0.1", caCert_, caKey_, false);
    // Covers both certificates: without caCert_ the server's was not attempted and is still null.
    if (!serverCert_) return;
    FILE* f = std::fopen(caFile.c_str(), "w");
    if (!f) return;
    ok_ = PEM_write_X509(f, caCert_) == 1;
    // Buffered text may reach the disk only on closing, so a full disk can show up here. fclose
    // stands first in the expression so that the file is closed even when the write failed.
    ok_ = std::fclose(f) == 0 && ok_;
}

// The OpenSSL free functions accept null, so a half-built authority is released the same way.
LoopbackAuthority::~LoopbackAuthority() {
    X509_free(serverCert_);
    X509_free(caCert_);
    EVP_PKEY_free(serverKey_);
    EVP_PKEY_free(caKey_);
}

}  // namespace zb::test
