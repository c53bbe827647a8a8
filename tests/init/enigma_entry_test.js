// The ENiGMA½ entry that `vantorra-init --board enigma DIR` prints, read by the HJSON library
// ENiGMA½ reads its menus with, pasted into a doors menu file shaped like the one ENiGMA½ ships
// (NuSkooler/enigma-bbs misc/menu_templates/doors.in.hjson: menus.doorsMainMenu with prompt
// menuCommand and a submit list of { value: { command }, action: @menu:NAME }).
// Usage: node enigma_entry_test.js VANTORRA_INIT NODE_MODULES
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [initProgram, nodeModules] = process.argv.slice(2);
let Hjson;
try {
  Hjson = require(path.resolve(nodeModules, 'hjson'));
} catch (error) {
  console.error(`the hjson package is missing from ${nodeModules}: run tools/install-deps.sh`);
  process.exit(1);
}

// The blocks of the printed text that open at the start of a line ("{" or "name: {") and close
// with "}" alone on a line.
function blocksOf(text) {
  const blocks = [];
  let block = null;
  for (const line of text.split('\n')) {
    if (block === null && /^(\w+: )?\{$/.test(line)) block = [];
    if (block !== null) block.push(line);
    if (block !== null && line === '}') {
      blocks.push(block.join('\n'));
      block = null;
    }
  }
  assert.strictEqual(block, null, 'a block of the entry is never closed');
  return blocks;
}

function printedEntry(doorFolder) {
  const run = childProcess.spawnSync(initProgram, ['--board', 'enigma', doorFolder], {
    encoding: 'utf8',
  });
  assert.strictEqual(run.status, 0, `vantorra-init failed: ${run.stderr}`);
  return run.stdout;
}

function checkEntry() {
  const doorFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'vtr-enigma-'));
  try {
    const [submitItem, doorMenu, ...rest] = blocksOf(printedEntry(doorFolder));
    assert.ok(submitItem && doorMenu, 'the entry holds a submit item and a menu');
    assert.deepStrictEqual(rest, [], 'the entry holds nothing else to paste');

    const doorsFile =
      '{\n  menus: {\n    doorsMainMenu: {\n      desc: Doors Menu\n      prompt: menuCommand\n' +
      '      submit: [\n' + submitItem + '\n      ]\n    }\n' + doorMenu + '\n  }\n}\n';
    const menus = Hjson.parse(doorsFile).menus;

    const submit = menus.doorsMainMenu.submit;
    assert.strictEqual(submit.length, 1);
    assert.strictEqual(typeof submit[0].value.command, 'string');
    assert.ok(submit[0].value.command.length > 0, 'the submit item has a command');
    const action = /^@menu:(\w+)$/.exec(submit[0].action);
    assert.ok(action, `the submit action names a menu: ${submit[0].action}`);
    const menu = menus[action[1]];
    assert.ok(menu, `the menu the action names, ${action[1]}, is the one printed`);

    assert.strictEqual(menu.module, 'abracadabra');
    const config = menu.config;
    assert.strictEqual(typeof config.name, 'string');
    assert.ok(config.name.length > 0, 'config.name, which abracadabra asserts, is set');
    assert.strictEqual(config.dropFileType, 'DOOR');
    assert.strictEqual(config.io, 'stdio');
    assert.strictEqual(config.encoding, 'cp437');
    assert.strictEqual(config.env, undefined, 'no env, which would replace the environment');
    const programs = path.dirname(fs.realpathSync(initProgram));
    assert.strictEqual(config.cmd, path.join(programs, 'vantorra-door'));
    const folder = path.resolve(doorFolder);
    assert.deepStrictEqual(config.args, [folder, '{node}', '{dropFilePath}']);
    assert.strictEqual(config.cwd, folder);
    assert.strictEqual(config.nodeMax, 0);
  } finally {
    fs.rmSync(doorFolder, { recursive: true, force: true });
  }
}

// The reader itself must refuse a menu whose braces do not close, or the check above proves
// nothing about the entry's syntax.
function checkReaderRefusesBrokenMenus() {
  assert.throws(() => Hjson.parse('{\n  menus: {\n    doorVantorra: {\n      module: x\n}\n'));
}

checkReaderRefusesBrokenMenus();
checkEntry();
console.log('the ENiGMA½ entry parses and names the door menu it adds');
