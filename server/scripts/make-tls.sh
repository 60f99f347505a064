#!/usr/bin/env bash
# Makes the local CA and a server certificate for 127.0.0.1 and localhost in the given folder.
# The client trusts ca.pem through its settings file; the keys never leave the folder.
set -euo pipefail
dir="${1:?usage: make-tls.sh FOLDER}"
mkdir -p "$dir"
chmod 700 "$dir"
cd "$dir"
umask 077

work="$(mktemp -d "$dir/.make-tls.XXXXXX")"
trap 'rm -rf "$work"' EXIT

cat >"$work/ca.cnf" <<'CNF'
[req]
distinguished_name = dn
prompt = no
x509_extensions = ca_ext
[dn]
CN = Lottamo local CA
[ca_ext]
basicConstraints = critical, CA:TRUE, pathlen:0
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
CNF

cat >"$work/server.cnf" <<'CNF'
[req]
distinguished_name = dn
prompt = no
[dn]
CN = 127.0.0.1
[server_ext]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1, DNS:localhost
authorityKeyIdentifier = keyid
subjectKeyIdentifier = hash
CNF

openssl req -x509 -new -newkey rsa:2048 -nodes -sha256 -days 3650 \
  -keyout "$work/ca-key.pem" -out "$work/ca.pem" -config "$work/ca.cnf" 2>/dev/null
openssl req -new -newkey rsa:2048 -nodes -sha256 \
  -keyout "$work/server-key.pem" -out "$work/server.csr" -config "$work/server.cnf" 2>/dev/null
openssl x509 -req -in "$work/server.csr" -CA "$work/ca.pem" -CAkey "$work/ca-key.pem" \
  -CAcreateserial -days 825 -sha256 -extfile "$work/server.cnf" -extensions server_ext \
  -out "$work/server.pem" 2>/dev/null

chmod 644 "$work/ca.pem" "$work/server.pem"
# Moved in last, so an interrupted run never leaves a half-made set behind.
mv "$work/ca-key.pem" "$work/server-key.pem" "$work/server.pem" .
mv "$work/ca.pem" .
