// What the Edits panel shows of one edit: a file label and a one-line detail. Every text that can be long is
// shortened while it is read, so a province-bitmap edit of millions of pixels costs a few hundred characters
// of work, never its whole JSON text.
import { DEFAULT_DEFINE_NAMESPACE, type BlockPath, type TypedEdit } from './typedEdit';

export interface EditDescription {
	file: string;
	detail: string;
}

const SHORT_LIMIT = 60;
// Enough JSON text to fill a shortened line even after runs of blanks collapse.
const JSON_HEAD_LIMIT = 4096;

/** Runs of white space become one blank, the ends are trimmed; beyond 60 characters: the first 59 and "…". */
export function shortenText(text: string): string {
	const kept: string[] = [];
	let blankPending = false;
	for (const char of text) {
		if (/\s/u.test(char)) {
			blankPending = kept.length > 0;
			continue;
		}
		if (blankPending) {
			kept.push(' ');
			blankPending = false;
		}
		kept.push(char);
		// One character past the limit is enough to know the text gets cut.
		if (kept.length > SHORT_LIMIT) return kept.slice(0, SHORT_LIMIT - 1).join('') + '…';
	}
	return kept.join('');
}

/** A block path as "a ▸ b", or "(root)" for the top level. */
export function pathText(path: BlockPath): string {
	return path.length === 0 ? '(root)' : path.join(' ▸ ');
}

/** The start of a value's JSON text: the whole text when it is short, else at least `limit` characters of it. */
export function jsonHead(value: unknown, limit = JSON_HEAD_LIMIT): string {
	let out = '';
	const write = (item: unknown): boolean => {
		if (out.length >= limit) return false;
		if (Array.isArray(item)) {
			out += '[';
			for (let i = 0; i < item.length; i++) {
				if (i > 0) out += ',';
				if (!write(item[i] === undefined ? null : item[i])) return false;
			}
			out += ']';
			return true;
		}
		if (item !== null && typeof item === 'object') {
			out += '{';
			let first = true;
			for (const [key, field] of Object.entries(item)) {
				if (field === undefined || typeof field === 'function') continue;
				if (!first) out += ',';
				first = false;
				out += JSON.stringify(key) + ':';
				if (!write(field)) return false;
			}
			out += '}';
			return true;
		}
		if (typeof item === 'string') {
			out += JSON.stringify(item.length > limit ? item.slice(0, limit) : item);
			return true;
		}
		out += JSON.stringify(item) ?? 'null';
		return true;
	};
	write(value);
	return out;
}

/** Counts characters (code points), not UTF-16 units. */
function characterCount(text: string): number {
	let count = 0;
	for (let i = 0; i < text.length; i++) {
		const unit = text.charCodeAt(i);
		if (unit < 0xdc00 || unit > 0xdfff || i === 0 || (text.charCodeAt(i - 1) & 0xfc00) !== 0xd800) count++;
	}
	return count;
}

export function describeEdit(edit: TypedEdit): EditDescription {
	switch (edit.kind) {
		case 'setScalar':
			return { file: edit.file, detail: `set ${pathText(edit.path)} = ${shortenText(edit.value)}` };
		case 'setBlock':
			return { file: edit.file, detail: `set block ${pathText(edit.path)} = { … }` };
		case 'removeStatement':
			return {
				file: edit.file,
				detail:
					edit.value == null
						? `remove ${edit.key} from ${pathText(edit.blockPath)}`
						: `remove ${edit.key} = ${edit.value} from ${pathText(edit.blockPath)}`
			};
		case 'insertStatement':
			return { file: edit.file, detail: `insert into ${pathText(edit.blockPath)}: ${shortenText(edit.statement)}` };
		case 'insertDatedBlock':
			return { file: edit.file, detail: `insert ${edit.date} block: ${shortenText(edit.statement)}` };
		case 'setDefine':
			return {
				file: 'common/defines.lua',
				detail: `set ${edit.namespace ?? DEFAULT_DEFINE_NAMESPACE}.${edit.key} = ${shortenText(edit.value)}`
			};
		case 'addId':
			return { file: edit.file, detail: `add ${edit.id} to ${pathText(edit.listPath)}` };
		case 'removeId':
			return { file: edit.file, detail: `remove ${edit.id} from ${pathText(edit.listPath)}` };
		case 'listMove':
			return {
				file: edit.fromFile === edit.toFile ? edit.fromFile : `${edit.fromFile} → ${edit.toFile}`,
				detail: `move ${edit.id}: ${pathText(edit.fromPath)} → ${pathText(edit.toPath)}`
			};
		case 'appendText':
			return { file: edit.file, detail: `append text (${characterCount(edit.text)} chars)` };
		case 'createFile':
			return { file: edit.file, detail: 'create file' };
		case 'csvRewrite':
			return { file: edit.file, detail: `rewrite CSV (${edit.rows.length} rows)` };
		case 'deleteFile':
			return { file: edit.file, detail: 'delete file' };
		case 'locOverride':
			return { file: 'localisation', detail: `set loc ${edit.key} = ${shortenText(edit.value)}` };
		case 'locRemove':
			return { file: 'localisation', detail: `remove loc ${edit.key}` };
		case 'binaryAsset':
			return { file: edit.file, detail: `write binary asset (${edit.bytes.length} bytes)` };
		case 'provinceBmp':
			return { file: edit.file, detail: shortenText(jsonHead(edit)) };
		case 'renameRuler':
			return { file: 'history/countries', detail: `rename ${edit.tag} starting ruler → ${edit.name}` };
		default:
			// A kind outside the format is still listed, so the user sees that something odd is queued.
			return { file: '<unknown>', detail: shortenText(jsonHead(edit)) };
	}
}
