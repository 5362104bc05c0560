# Sourced: mingw_runtime_dirs, the folders of MinGW's runtime DLLs (C++
# library, GCC's support, POSIX threads) as the cross compiler names them, so
# that another GCC version or layout needs no change here.
mingw_runtime_dirs=()
for _dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    _file=$(x86_64-w64-mingw32-g++-posix -print-file-name="$_dll")
    if [ ! -e "$_file" ]; then
        echo "x86_64-w64-mingw32-g++-posix knows no $_dll: is g++-mingw-w64-x86-64-posix installed?" >&2
        return 1
    fi
    _dir=$(cd "$(dirname "$_file")" && pwd -P)
    [[ " ${mingw_runtime_dirs[*]} " == *" $_dir "* ]] || mingw_runtime_dirs+=("$_dir")
done
unset _dll _file _dir
