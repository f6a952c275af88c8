// The map tool of the trade-node mode: the network drawn over the map (routes as curves, node markers, the
// selected route's handles), clicks that select markers, routes and nodes, control-point drags and inserts, the
// click tools (set location, add route, create node) and the Add and Remove membership brushes.
import type { Rgb } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';
import { ChangeSignal } from '$lib/kit/changeSignal';
import { MembershipBrush } from '../brushes/membershipBrush';
import { tradeNodeFile } from '../brushes/membershipBrushRules';
import type { StrokeBrush } from '../brushes/strokeBrush';
import type { TradeDetailsEntry } from '../icons/iconLayer';
import { pickDistinctColor } from '../modes/mapColors';
import { NO_VALUE } from '../modes/modeData';
import type { ProvinceStates } from '../modes/provinceStates';
import type { MapPointer, MapTool, MapToolHost } from '../surface/mapTool';
import type { ViewTransform } from '../surface/viewport';
import { controlPointAt, curveHit, curveShifts, DRAW_SAMPLES, HIT_SAMPLES, insertControlPoint, mapCurve, routeHit, unwrapPoints } from './routeCurve';
import { addRouteStep, createNodeStep, locationStep, removeLastPointStep, reshapeStep, tradeNodeKey } from './tradeEdits';
import { findNode, NODE_GREY, type RouteGeometry, type RoutePoint, type TradeNode, type WorkingTradeNetwork } from './tradeNetwork';
import type { TradeClickTool, TradeState } from './tradeState.svelte';

export type TradeBrushTool = 'tn_add' | 'tn_remove';

/** Screen distances of the clicks, CSS pixels. */
const MARKER_RADIUS = 11;
const ROUTE_RADIUS = 6;
const HANDLE_RADIUS = 9;
const TARGET_RADIUS = 13;

const NO_AREA_MESSAGE = 'Click a province on the map for the new node';

/** The name box of "Create Node", at the clicked province. */
export interface PendingNode {
	province: number;
	x: number;
	y: number;
}

export interface TradeToolView {
	/** The node the tools act for: the selected group. */
	target: string | null;
	armed: TradeBrushTool | TradeClickTool | null;
	pending: PendingNode | null;
	scale: number;
}

interface Drag {
	node: string;
	index: number;
	point: number;
	controls: RoutePoint[];
	moved: boolean;
}

export class TradeNetworkOverlay implements MapTool {
	readonly changed = new ChangeSignal();
	readonly trade: TradeState;
	readonly #host: MapToolHost;
	readonly #invoke: Invoke;
	readonly #brush: MembershipBrush<TradeBrushTool>;
	#stroke: ReadonlyMap<number, string | null> | null = null;
	#drag: Drag | null = null;
	#pending: PendingNode | null = null;
	#hovered: { node: string; index: number } | null = null;
	#hoverText: string | null = null;
	#details: ReadonlyMap<number, TradeDetailsEntry> = new Map();
	#detailsShown = false;
	/** Map-space curves of the drawn routes, by route record: rebuilt with the working network. */
	#curves = new WeakMap<object, RoutePoint[]>();
	/** The same for the hit tests, sampled more coarsely. */
	#hitCurves = new WeakMap<object, RoutePoint[]>();

	constructor(host: MapToolHost, trade: TradeState, invoke: Invoke, size: number) {
		this.#host = host;
		this.trade = trade;
		this.#invoke = invoke;
		this.#brush = new MembershipBrush(
			host,
			['tn_add', 'tn_remove'],
			{
				target: () => this.target,
				memberships: () => trade.memberships,
				fileOf: (key) => tradeNodeFile(findNode(trade.working, key)),
				show: (states) => this.showStroke(states),
				basis: () => trade.working
			},
			size
		);
		this.#brush.changed.subscribe(() => {
			this.#highlight();
			this.changed.notify();
		});
	}

	get brush(): StrokeBrush<string, unknown> {
		return this.#brush;
	}

	/** The selected node: the tools act for it. */
	get target(): string | null {
		return this.#host.selectedKey;
	}

	view(): TradeToolView {
		return { target: this.target, armed: this.#brush.armed ?? this.trade.armed?.tool ?? null, pending: this.#pending, scale: this.#host.transform.scale };
	}

	/** The trade-details toggle: the province boxes' facts, for naming their modifiers on hover. */
	showDetails(on: boolean, details: readonly TradeDetailsEntry[]): void {
		this.#detailsShown = on;
		this.#details = new Map(details.map((entry) => [entry.id, entry]));
	}

	/** Arms a tool of the bar: a brush, a click tool, or nothing. */
	arm(tool: string | null): void {
		this.#pending = null;
		if (tool === 'tn_add' || tool === 'tn_remove') {
			this.trade.arm(null);
			this.#brush.arm(tool);
		} else {
			this.#brush.arm(null);
			const click = tool === 'tn_location' || tool === 'tn_route' ? (this.target === null ? null : tool) : tool === 'tn_create' && this.target === null ? tool : null;
			this.trade.arm(click, click === 'tn_create' ? null : this.target);
		}
		this.#highlight();
		this.changed.notify();
	}

	/** Follows the selection: deselecting the node disarms its tools, selecting one ends "Create Node". */
	selectionChanged(): void {
		const armed = this.trade.armed;
		if (this.target === null && this.#brush.armed !== null) this.#brush.arm(null);
		if (armed && (armed.tool === 'tn_create' ? this.target !== null : armed.node !== this.target)) this.trade.arm(null);
		if (this.trade.route && this.trade.route.node !== this.target) this.trade.selectRoute(null);
		this.#highlight();
		this.changed.notify();
	}

	setSize(size: number): void {
		this.#brush.setSize(size);
	}

	/** The provinces whose node in the working network (or the running stroke) differs from the saved network's. */
	repaint(): void {
		const host = this.#host;
		const working = this.trade.working;
		const base = this.trade.base;
		const data = host.modeData;
		const memberships = this.trade.memberships;
		if (data === null || working === null || base === null || memberships === null) {
			host.showModeStates(null);
			return;
		}
		const states: ProvinceStates = new Map();
		for (let id = 0; id < data.values.length; id++) {
			const value = data.values[id];
			const shown = value === NO_VALUE ? null : (data.groups[value]?.key ?? null);
			const key = this.#stroke?.has(id) ? (this.#stroke.get(id) ?? null) : (memberships.get(id) ?? null);
			if (key !== shown) states.set(id, { family: 'key', key });
		}
		// A node whose colour differs from its group's repaints all its provinces.
		const colors = new Map<string, Rgb>();
		const groupColor = new Map(data.groups.map((group) => [group.key, group.color]));
		for (const node of working.nodes) {
			const color = node.color;
			const group = groupColor.get(node.key);
			if (color && group && (color[0] !== group[0] || color[1] !== group[1] || color[2] !== group[2])) colors.set(node.key, color);
		}
		host.showModeStates(states, colors);
		this.#highlight();
	}

	showStroke(states: ReadonlyMap<number, string | null> | null): void {
		this.#stroke = states;
		this.repaint();
	}

	/** The name box was accepted: the new node is queued and selected. */
	async accept(name: string): Promise<void> {
		const pending = this.#pending;
		const working = this.trade.working;
		const data = this.#host.modeData;
		if (pending === null || working === null || data === null) return;
		const shownName = name.trim() || 'New Trade Node';
		const taken = new Set([...data.groups.map((group) => group.key), ...working.nodes.map((node) => node.key)]);
		const key = tradeNodeKey(shownName, taken);
		const color = pickDistinctColor(data.groups.map((group) => group.color));
		let text: string;
		try {
			text = await this.#invoke<string>('scaffold_trade_node', { key, location: pending.province, color });
		} catch (error) {
			this.#host.notice(String(error));
			return;
		}
		this.#pending = null;
		this.trade.arm(null);
		this.#host.queue.push(createNodeStep(key, shownName, text));
		this.#host.addGroup({ key, label: shownName, color });
		this.#host.openGroup(key);
		this.changed.notify();
	}

	// ---- the canvas's calls

	press(pointer: MapPointer): boolean {
		if (this.#brush.press(pointer)) return true;
		const route = this.#selectedRoute();
		if (route === null || this.trade.armed !== null) return false;
		const point = controlPointAt(route.controls, this.#mapWidth(), this.#host.transform, pointer.x, pointer.y, HANDLE_RADIUS);
		if (point < 0) return false;
		this.#drag = { node: route.node.key, index: route.index, point, controls: route.controls.map(([x, y]) => [x, y]), moved: false };
		return true;
	}

	drag(pointer: MapPointer): void {
		const drag = this.#drag;
		if (drag === null) return this.#brush.drag(pointer);
		const width = this.#mapWidth();
		// Kept within the map's width: the curve takes the short way across the edge again.
		const x = width > 0 ? ((pointer.mapX % width) + width) % width : pointer.mapX;
		drag.controls[drag.point] = [x, pointer.mapY];
		drag.moved = true;
		this.#host.redraw();
	}

	release(pointer: MapPointer | null): void {
		const drag = this.#drag;
		if (drag === null) return this.#brush.release(pointer);
		this.#drag = null;
		const working = this.trade.working;
		const node = findNode(working, drag.node);
		if (drag.moved && pointer !== null && working && node) this.#host.queue.push(reshapeStep(working, node, drag.index, drag.controls, 'map'));
		this.#host.redraw();
	}

	hover(pointer: MapPointer): boolean {
		this.#brush.hover(pointer);
		if (this.#brush.armed !== null) {
			this.#hoverText = null;
			return false;
		}
		const before = this.#hovered;
		const marker = this.#markerAt(pointer.x, pointer.y, MARKER_RADIUS);
		const route = marker === null ? this.#routeAt(pointer.x, pointer.y) : null;
		this.#hovered = route;
		if ((before?.node ?? null) !== (route?.node ?? null) || (before?.index ?? -1) !== (route?.index ?? -1)) {
			this.#highlight();
			this.#host.redraw();
		}
		this.#hoverText = marker ? marker.name : route ? `${route.node} → ${findNode(this.trade.working, route.node)?.outgoing[route.index]?.target ?? ''}` : this.#modifierText(pointer);
		return this.#hoverText !== null;
	}

	hoverLabel(): string | null {
		return this.#hoverText;
	}

	click(pointer: MapPointer): boolean {
		if (this.#brush.armed !== null) return true;
		const armed = this.trade.armed;
		if (armed !== null) {
			this.#armedClick(armed.tool, armed.node, pointer);
			return true;
		}
		const selected = this.#selectedRoute();
		if (selected !== null) {
			const width = this.#mapWidth();
			const view = this.#host.transform;
			const hit = routeHit(selected.controls, width, view, pointer.x, pointer.y);
			const onHandle = controlPointAt(selected.controls, width, view, pointer.x, pointer.y, HANDLE_RADIUS) >= 0;
			if (hit.distance <= ROUTE_RADIUS && !onHandle && selected.controls.length >= 2) {
				const working = this.trade.working!;
				const point: RoutePoint = [((pointer.mapX % width) + width) % width, pointer.mapY];
				this.#host.queue.push(reshapeStep(working, selected.node, selected.index, insertControlPoint(selected.controls, hit.segment, point), 'map'));
				return true;
			}
			if (onHandle) return true;
		}
		const marker = this.#markerAt(pointer.x, pointer.y, MARKER_RADIUS);
		if (marker) {
			this.trade.selectRoute(null);
			this.#host.openGroup(marker.key);
			return true;
		}
		const route = this.#routeAt(pointer.x, pointer.y);
		if (route) {
			this.#host.openGroup(route.node);
			this.trade.selectRoute(route);
			this.#highlight();
			this.#host.redraw();
			return true;
		}
		this.trade.selectRoute(null);
		const id = this.#host.provinceAt(pointer.x, pointer.y);
		const key = id === NO_VALUE ? null : (this.trade.memberships?.get(id) ?? null);
		this.#host.openGroup(key);
		return true;
	}

	leave(): void {
		this.#brush.leave();
		this.#hoverText = null;
		if (this.#hovered !== null) {
			this.#hovered = null;
			this.#highlight();
			this.#host.redraw();
		}
	}

	cancel(): boolean {
		if (this.#brush.cancel()) return true;
		if (this.#pending !== null || this.trade.armed !== null) {
			this.arm(null);
			return true;
		}
		if (this.trade.route !== null) {
			this.trade.selectRoute(null);
			this.#highlight();
			this.#host.redraw();
			return true;
		}
		return false;
	}

	brushArmed(): boolean {
		return this.#brush.brushArmed();
	}

	brushStep(step: -1 | 1): void {
		this.#brush.brushStep(step);
	}

	routeSelected(): boolean {
		return this.trade.route !== null;
	}

	removeRoutePoint(): void {
		const { working, route } = this.trade;
		const step = working && route ? removeLastPointStep(working, route) : null;
		if (step) this.#host.queue.push(step);
	}

	drawScreen(context: CanvasRenderingContext2D, view: ViewTransform): void {
		const working = this.trade.working;
		if (working === null) return;
		const width = this.#mapWidth();
		const selected = this.trade.route;
		const target = this.target;
		context.save();
		context.lineCap = 'round';
		context.lineJoin = 'round';
		for (const node of working.nodes) {
			node.outgoing.forEach((route, index) => {
				const isSelected = selected?.node === node.key && selected.index === index;
				const isHovered = this.#hovered?.node === node.key && this.#hovered.index === index;
				const dragged = isSelected && this.#drag ? this.#drag.controls : null;
				const curve = dragged ? mapCurve(dragged, width, DRAW_SAMPLES) : this.#curve(this.#curves, route, width, DRAW_SAMPLES);
				if (curve.length < 2) return;
				const ofTarget = node.key === target || route.target === target;
				context.strokeStyle = isSelected ? 'rgba(255, 200, 64, 1)' : isHovered ? 'rgba(255, 235, 160, 0.95)' : ofTarget ? 'rgba(255, 245, 210, 0.9)' : 'rgba(235, 240, 250, 0.55)';
				context.lineWidth = isSelected ? 3 : isHovered || ofTarget ? 2.2 : 1.4;
				for (const shift of curveShifts(curve, width)) this.#strokeCurve(context, curve, shift, view);
			});
		}
		if (selected) this.#drawHandles(context, view, width);
		this.#drawMarkers(context, view, working, target);
		context.restore();
	}

	// ---- inside

	#mapWidth(): number {
		return this.trade.working?.map_width ?? this.#host.raster?.width ?? 0;
	}

	/** A route's curve in map pixels, kept per route record (the working network's records are new after each edit). */
	#curve(cache: WeakMap<object, RoutePoint[]>, route: { control: RoutePoint[] }, width: number, samples: number): RoutePoint[] {
		let curve = cache.get(route);
		if (!curve) {
			curve = mapCurve(route.control, width, samples);
			cache.set(route, curve);
		}
		return curve;
	}

	#strokeCurve(context: CanvasRenderingContext2D, curve: readonly RoutePoint[], shift: number, view: ViewTransform): void {
		context.beginPath();
		curve.forEach(([x, y], i) => {
			const sx = (x + shift) * view.scale + view.offsetX;
			const sy = y * view.scale + view.offsetY;
			if (i === 0) context.moveTo(sx, sy);
			else context.lineTo(sx, sy);
		});
		context.stroke();
		// The arrow halfway along shows the direction trade flows.
		const mid = Math.floor(curve.length / 2);
		const a = curve[Math.max(0, mid - 1)];
		const b = curve[Math.min(curve.length - 1, mid + 1)];
		const angle = Math.atan2(b[1] - a[1], b[0] - a[0]);
		const mx = (curve[mid][0] + shift) * view.scale + view.offsetX;
		const my = curve[mid][1] * view.scale + view.offsetY;
		context.beginPath();
		context.moveTo(mx + Math.cos(angle) * 5, my + Math.sin(angle) * 5);
		context.lineTo(mx + Math.cos(angle + 2.5) * 5, my + Math.sin(angle + 2.5) * 5);
		context.lineTo(mx + Math.cos(angle - 2.5) * 5, my + Math.sin(angle - 2.5) * 5);
		context.closePath();
		context.fillStyle = context.strokeStyle;
		context.fill();
	}

	#drawHandles(context: CanvasRenderingContext2D, view: ViewTransform, width: number): void {
		const route = this.#selectedRoute();
		if (route === null) return;
		const controls = unwrapPoints(this.#drag && this.#drag.node === route.node.key ? this.#drag.controls : route.controls, width);
		for (const [i, [x, y]] of controls.entries()) {
			const sx = x * view.scale + view.offsetX;
			const sy = y * view.scale + view.offsetY;
			context.fillStyle = this.#drag?.point === i ? 'rgb(255, 200, 64)' : 'rgb(255, 255, 255)';
			context.strokeStyle = 'rgb(20, 24, 29)';
			context.lineWidth = 1.5;
			context.fillRect(sx - 4.5, sy - 4.5, 9, 9);
			context.strokeRect(sx - 4.5, sy - 4.5, 9, 9);
		}
	}

	#drawMarkers(context: CanvasRenderingContext2D, view: ViewTransform, working: WorkingTradeNetwork, target: string | null): void {
		const groups = this.#host.modeData?.groups ?? [];
		// A node without a colour of its own shows in its group's, as its provinces do.
		const groupColor = new Map(groups.map((group) => [group.key, group.color]));
		for (const { node, point } of this.#markers(working)) {
			const sx = point.x * view.scale + view.offsetX;
			const sy = point.y * view.scale + view.offsetY;
			const chosen = node.key === target;
			const [r, g, b] = node.color ?? groupColor.get(node.key) ?? NODE_GREY;
			context.beginPath();
			context.arc(sx, sy, chosen ? 7 : 5, 0, Math.PI * 2);
			context.fillStyle = `rgb(${r}, ${g}, ${b})`;
			context.fill();
			context.lineWidth = chosen ? 2.5 : 1.5;
			context.strokeStyle = chosen ? 'rgb(255, 255, 255)' : 'rgb(20, 24, 29)';
			context.stroke();
		}
	}

	/** Every node with a location on the map, at its location's centre (map pixels). */
	#markers(working: WorkingTradeNetwork): { node: TradeNode; point: { x: number; y: number } }[] {
		const centres = this.#host.centroids();
		if (centres === null) return [];
		const markers: { node: TradeNode; point: { x: number; y: number } }[] = [];
		for (const node of working.nodes) {
			const point = node.location === null ? undefined : centres.get(node.location);
			if (point) markers.push({ node, point: { x: point.x + 0.5, y: point.y + 0.5 } });
		}
		return markers;
	}

	#markerAt(x: number, y: number, radius: number): TradeNode | null {
		const working = this.trade.working;
		if (working === null) return null;
		const view = this.#host.transform;
		let best: TradeNode | null = null;
		let bestDistance = radius;
		for (const { node, point } of this.#markers(working)) {
			const distance = Math.hypot(point.x * view.scale + view.offsetX - x, point.y * view.scale + view.offsetY - y);
			if (distance <= bestDistance) {
				best = node;
				bestDistance = distance;
			}
		}
		return best;
	}

	#routeAt(x: number, y: number): { node: string; index: number } | null {
		const working = this.trade.working;
		if (working === null) return null;
		const width = this.#mapWidth();
		const view = this.#host.transform;
		let best: { node: string; index: number } | null = null;
		let bestDistance = ROUTE_RADIUS;
		for (const node of working.nodes) {
			node.outgoing.forEach((route, index) => {
				if (route.control.length < 2) return;
				const { distance } = curveHit(this.#curve(this.#hitCurves, route, width, HIT_SAMPLES), route.control.length, width, view, x, y);
				if (distance <= bestDistance) {
					best = { node: node.key, index };
					bestDistance = distance;
				}
			});
		}
		return best;
	}

	#selectedRoute(): { node: TradeNode; index: number; controls: RoutePoint[] } | null {
		const selected = this.trade.route;
		const node = selected && findNode(this.trade.working, selected.node);
		const route = node?.outgoing[selected!.index];
		return node && route ? { node, index: selected!.index, controls: route.control } : null;
	}

	#armedClick(tool: TradeClickTool, nodeKey: string | null, pointer: MapPointer): void {
		const working = this.trade.working;
		const node = findNode(working, nodeKey);
		if (tool === 'tn_create') {
			const id = this.#host.provinceAt(pointer.x, pointer.y);
			if (id === NO_VALUE || id === 0) {
				this.#host.notice(NO_AREA_MESSAGE);
				return;
			}
			this.#pending = { province: id, x: pointer.x, y: pointer.y };
			this.changed.notify();
			return;
		}
		if (!working || !node) return;
		if (tool === 'tn_location') {
			const id = this.#host.provinceAt(pointer.x, pointer.y);
			// Only a member province can be the node's collection point.
			if (id === NO_VALUE || !node.members.includes(id)) return;
			this.trade.arm(null);
			this.#host.queue.push(locationStep(node, id));
			this.changed.notify();
			return;
		}
		const targetNode = this.#markerAt(pointer.x, pointer.y, TARGET_RADIUS);
		if (targetNode === null || targetNode.key === node.key) return;
		this.trade.arm(null);
		this.changed.notify();
		void this.#addRoute(node, targetNode.key);
	}

	async #addRoute(node: TradeNode, target: string): Promise<void> {
		const { installPath, modPath } = this.#host;
		try {
			const geometry = await this.#invoke<RouteGeometry>('derive_route_geometry', { installPath, modPath, fromNode: node.key, toNode: target });
			const text = await this.#invoke<string>('scaffold_trade_route', { target, path: geometry.path, control: geometry.control_file });
			this.#host.queue.push(addRouteStep(node, target, text));
		} catch (error) {
			this.#host.notice(String(error));
		}
	}

	/** The hover text of a province with trade-relevant modifiers while the boxes show. */
	#modifierText(pointer: MapPointer): string | null {
		if (!this.#detailsShown) return null;
		const id = this.#host.provinceAt(pointer.x, pointer.y);
		const entry = id === NO_VALUE ? undefined : this.#details.get(id);
		if (!entry || entry.modifiers.length === 0) return null;
		return `Trade modifiers: ${entry.modifiers.map((modifier) => modifier.name || modifier.key).join(', ')}`;
	}

	/** The route colour on the selected (or hovered) route's path; node-less provinces while a brush is armed. */
	#highlight(): void {
		const route = this.#selectedRoute();
		const hovered = this.#hovered && findNode(this.trade.working, this.#hovered.node)?.outgoing[this.#hovered.index];
		const path = new Set<number>([...(route ? route.node.outgoing[route.index].path : []), ...(hovered ? hovered.path : [])]);
		this.#host.setRouteHighlight(path, this.#brush.armed !== null);
	}
}
