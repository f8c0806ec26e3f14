// The throwaway certificate authority of a loopback server: a fresh key pair and a CA certificate valid for a day,
// and a server certificate for 127.0.0.1 signed by it. Nothing is kept but the CA's PEM file the client trusts.
#pragma once

#include <memory>
#include <string>

struct evp_pkey_st;
struct x509_st;

namespace zb::test {

class LoopbackAuthority {
  public:
    // Makes the keys and certificates and writes the CA's certificate to `caFile`; ok() tells whether all went.
    explicit LoopbackAuthority(const std::string& caFile);
    ~LoopbackAuthority();
    LoopbackAuthority(const LoopbackAuthority&) = delete;
    LoopbackAuthority& operator=(const LoopbackAuthority&) = delete;

    bool ok() const { return ok_; }
    x509_st* serverCert() const { return serverCert_; }
    evp_pkey_st* serverKey() const { return serverKey_; }

  private:
    bool ok_ = false;
    evp_pkey_st* caKey_ = nullptr;
    evp_pkey_st* serverKey_ = nullptr;
    x509_st* caCert_ = nullptr;
    x509_st* serverCert_ = nullptr;
};

}  // namespace zb::test
