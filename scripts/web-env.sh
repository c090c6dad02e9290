# Sourced by the browser build's scripts: where the toolchain's cache lives and what emcc needs.
# CACHE: $BULWARK_WEB_CACHE, else /var/cache/bulwark-web when writable, else ~/.cache/bulwark-web.
if [ -n "${BULWARK_WEB_CACHE:-}" ]; then
  CACHE=$BULWARK_WEB_CACHE
elif mkdir -p /var/cache/bulwark-web 2>/dev/null && [ -w /var/cache/bulwark-web ]; then
  CACHE=/var/cache/bulwark-web
else
  CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/bulwark-web
fi
mkdir -p "$CACHE"
SYSROOT=$CACHE/sysroot
# emcc's JavaScript helpers are Debian's node modules; a Node.js from elsewhere does not look there.
case ":${NODE_PATH:-}:" in
  *:/usr/share/nodejs:*) ;;
  *) export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} ;;
esac
# pkg-config must see the sysroot's .pc files only, never the build machine's.
export PKG_CONFIG_LIBDIR=$SYSROOT/lib/pkgconfig
unset PKG_CONFIG_PATH
