// libcurl, loaded when the first request is sent rather than with the program: with the TLS,
// Kerberos, LDAP and SSH libraries it brings, loading it would come before the first frame
// of every start.
#pragma once

#include <curl/curl.h>

#include <string>

namespace mv {

struct CurlLibrary {
    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    CURLSH* (*share_init)() = nullptr;
    CURLSHcode (*share_setopt)(CURLSH*, CURLSHoption, ...) = nullptr;
    CURLSHcode (*share_cleanup)(CURLSH*) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;

    // The library's functions, initialised once for the run; null where it cannot be loaded,
    // with the reason in `error`.
    static const CurlLibrary* Load(std::string* error = nullptr);
};

}  // namespace mv
