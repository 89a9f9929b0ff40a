// scripts/web.sh when it cannot serve: a port another program holds, or a PORT that is no port. It
// says so in a line that names PORT and fails, with no traceback.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { once } from 'node:events';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import { siteDir } from './harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

// The script as a player runs it, on the build the tests use (built already: only checked again).
function webScript(port) {
  return spawnSync('bash', [path.join(root, 'scripts', 'web.sh')], {
    env: { ...process.env, PORT: port, TIDORA_WEB_BUILD_DIR: path.dirname(siteDir) },
    encoding: 'utf8',
    timeout: 300_000,
  });
}

test('web.sh on a busy port or a PORT that is no port says which, names PORT and fails cleanly', async () => {
  const holder = net.createServer();
  holder.listen(0, '127.0.0.1');
  await once(holder, 'listening');
  const busy = String(holder.address().port);
  const cases = [
    [busy, new RegExp(`port ${busy} is busy`)],
    ['80x', /PORT must be a port number/],
    ['70000', /PORT must be a port number/],
  ];
  for (const [port, said] of cases) {
    const result = webScript(port);
    assert.notEqual(result.status, 0, port);
    assert.equal(result.signal, null, `${port}: it ended by itself`);
    assert.match(result.stderr, said, port);
    assert.match(result.stderr, /PORT/, port);
    assert.doesNotMatch(result.stdout + result.stderr, /Traceback/, port);
    assert.doesNotMatch(result.stdout, /^http:/m, `${port}: no address is offered`);
  }
  holder.close();
});
