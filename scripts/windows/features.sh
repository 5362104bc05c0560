# Sourced: what a Windows build has, read from its CMake cache (OUT/CMakeCache.txt),
# the one place the build's options are decided. Sets with_svg, with_web,
# with_qr and with_voice to ON or OFF.
read_features() {
    local cache="$1/CMakeCache.txt" name value
    [ -e "$cache" ] || { echo "no CMake cache in $1: configure the Windows build first" >&2; return 1; }
    for name in svg web qr voice; do
        value=$(sed -n "s/^GPZ_WITH_${name^^}:[A-Z]*=//p" "$cache" | head -n1)
        case "${value^^}" in
            ON|1|TRUE|YES) value=ON ;;
            *) value=OFF ;;
        esac
        printf -v "with_$name" '%s' "$value"
    done
}
