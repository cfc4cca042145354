// Builds the media pack: a ZIP archive whose entries are named as the
// program asks for its files ("Vexlo.vxq", "grafica/Omega.png", ...).
//
// Usage: make_pack <out.zip> name=path [name=path ...]
#include <zip.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_pack <out.zip> name=path [name=path ...]\n");
        return 2;
    }
    const char* out = argv[1];
    std::remove(out);  // always a fresh archive, never entries left from an old one
    int err = 0;
    zip_t* archive = zip_open(out, ZIP_CREATE | ZIP_EXCL, &err);
    if (!archive) {
        std::fprintf(stderr, "make_pack: cannot create %s (libzip error %d)\n", out, err);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        size_t eq = arg.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size()) {
            std::fprintf(stderr, "make_pack: expected name=path, got %s\n", arg.c_str());
            zip_discard(archive);
            return 2;
        }
        std::string name = arg.substr(0, eq);
        std::string path = arg.substr(eq + 1);
        zip_source_t* src = zip_source_file(archive, path.c_str(), 0, -1);
        if (!src) {
            std::fprintf(stderr, "make_pack: cannot read %s: %s\n", path.c_str(), zip_strerror(archive));
            zip_discard(archive);
            return 1;
        }
        if (zip_file_add(archive, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            std::fprintf(stderr, "make_pack: cannot add %s: %s\n", name.c_str(), zip_strerror(archive));
            zip_source_free(src);
            zip_discard(archive);
            return 1;
        }
    }
    if (zip_close(archive) != 0) {
        std::fprintf(stderr, "make_pack: cannot write %s: %s\n", out, zip_strerror(archive));
        zip_discard(archive);
        return 1;
    }
    return 0;
}
