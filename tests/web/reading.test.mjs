// What a screen reader finds in the browser, read from its accessibility tree: the parts in the
// order the desktop lists them (the same table as the core's screen-reading test), then the three
// buttons, at the start, after a safe pick, after a win and after the trap; and what it is told.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { clickHole, pageWithKnownTrap, setUp } from './harness.mjs';

let env;
before(async () => (env = await setUp()));
after(() => env.close());

const texts = {
  message: 'ごみが飛散しないようにごみステーションを修理してください。ただし一箇所だけばらまきデビルの罠があるよ',
  trapMessage: 'ごみはばらまかれてしまいました。早くばらまきデビルを退治してください',
  winMessage: '町内のごみステーションが直り、ごみは飛散しなくなりました。これからもごみは正しく出しましょう。',
};

// The accessibility tree under the play area as [role, name, states, children] entries.
async function readTree(page) {
  const snapshot = await page.locator('#game').ariaSnapshot();
  const root = { children: [] };
  const stack = [{ indent: -1, node: root }];
  for (const line of snapshot.split('\n')) {
    const match = /^(\s*)- (\w+)(?: "((?:[^"\\]|\\.)*)")?((?: \[[^\]]+\])*)(?::(?: (.*))?)?$/.exec(line);
    assert.ok(match, `a line of the tree: ${line}`);
    const [, spaces, role, quoted, states, text] = match;
    const node = { role, name: quoted ?? text ?? '', states: states.match(/[\w-]+(?==|\])/g) ?? [], children: [] };
    while (stack.at(-1).indent >= spaces.length) stack.pop();
    stack.at(-1).node.children.push(node);
    stack.push({ indent: spaces.length, node });
  }
  const [main] = root.children;
  assert.equal(main.role, 'main');
  return main.children;
}

const everyHole = [...Array(20).keys()];

// A part of the window as the tree shows it: text parts read as paragraphs, the pictures as named
// images, the station panel as a group of its holes.
const part = {
  message: (text) => ({ role: 'paragraph', name: text }),
  taunt: () => ({ role: 'paragraph', name: /.+/ }),
  devil: (name = 'ばらまきデビル') => ({ role: 'img', name }),
  sign: () => ({ role: 'paragraph', name: 'ごみステーション' }),
  panel: (holes) => ({ role: 'group', name: 'ごみステーション', holes }),
  victory: () => ({ role: 'img', name: '修理完了の絵' }),
  garbage: () => ({ role: 'img', name: 'ごみ袋' }),
  grade: (letter) => ({ role: 'paragraph', name: `今回の成績は ${letter} です` }),
};
const buttons = ['もう一度', 'おわり', 'HP'].map((name) => ({ role: 'button', name }));

function expectTree(tree, parts, stage) {
  const expected = [...parts, ...buttons];
  assert.deepEqual(
    tree.map((node) => node.role),
    expected.map((entry) => entry.role),
    `${stage}: the parts in reading order, then the buttons`,
  );
  for (const [i, entry] of expected.entries()) {
    const node = tree[i];
    if (entry.name instanceof RegExp) assert.match(node.name, entry.name, `${stage}: ${entry.role} ${i}`);
    else assert.equal(node.name, entry.name, `${stage}: ${entry.role} ${i}`);
    if (!entry.holes) {
      assert.deepEqual(node.children, [], `${stage}: ${node.name} holds nothing`);
      continue;
    }
    // The holes in order, each with the states it shows.
    const holes = node.children.map((hole) => `${hole.role} ${hole.name} ${hole.states.join(' ')}`.trim());
    assert.deepEqual(holes, entry.holes, `${stage}: the panel's holes`);
  }
}

const hole = (i, ...states) => [`button 穴 ${i + 1}`, ...states].join(' ');

test('the parts and their order at the start, after a safe pick, after a win and after the trap', async () => {
  // Every game on this page draws the same trap until its clock moves on (the trap's fly-out).
  const { page, trap } = await pageWithKnownTrap(env);
  const safe = everyHole.filter((i) => i !== trap);
  const newGame = () => page.getByRole('button', { name: 'もう一度', exact: true }).click();
  const taunt = () => page.locator('#taunt').textContent();
  const stages = [
    {
      name: 'start',
      play: async () => {},
      parts: () => [part.message(texts.message), part.devil(), part.sign(), part.panel(everyHole.map((i) => hole(i)))],
      told: async () => '',
    },
    {
      name: 'safe pick',
      play: () => clickHole(page, safe[0]),
      parts: () => [
        part.message(texts.message),
        part.taunt(),
        part.devil(),
        part.sign(),
        part.panel(everyHole.map((i) => (i === safe[0] ? hole(i, 'pressed') : hole(i)))),
      ],
      told: taunt,
    },
    {
      name: 'win',
      play: async () => {
        await newGame();
        for (const i of safe) await clickHole(page, i);
      },
      // The victory picture covers the sign, the panel and its holes: they are offered no more.
      parts: () => [part.message(texts.winMessage), part.taunt(), part.devil('まいったばらまきデビル'), part.victory(), part.grade('V')],
      // The texts that changed, in reading order.
      told: async () => [texts.winMessage, 'まいったー', '今回の成績は V です'].join(' '),
    },
    {
      name: 'trap',
      play: async () => {
        await newGame();
        await clickHole(page, safe[0]);
        await page.clock.runFor(600); // the taunt goes before the trap springs, as in the core's table
        await clickHole(page, trap);
        await page.clock.runFor(2000); // the garbage has flown out of the panel
      },
      parts: () => [
        part.message(texts.trapMessage),
        part.taunt(),
        part.devil(),
        part.sign(),
        part.panel(everyHole.map((i) => (i === safe[0] ? hole(i, 'disabled', 'pressed') : hole(i, 'disabled')))),
        part.garbage(),
        part.garbage(),
        part.garbage(),
        part.garbage(),
        part.grade('D'),
      ],
      told: async () => [texts.trapMessage, await taunt(), '今回の成績は D です'].join(' '),
    },
  ];
  for (const stage of stages) {
    await stage.play();
    expectTree(await readTree(page), stage.parts(), stage.name);
    assert.equal(await page.locator('#announcer').textContent(), await stage.told(), `${stage.name}: what is told`);
  }
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
