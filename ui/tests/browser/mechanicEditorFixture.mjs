// Objects of the mechanics families the editor tests open, written into the copied project's mod folder: a
// disaster naming its events and an events file naming the disaster, an age with objectives and abilities, an idea group with flat and nested ideas, a
// holy order with a sprite icon and a colour and one without a colour, natives with a province list, a reform
// with a named icon, and static modifiers with a repeated own row.
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';

export const EDITOR_FILES = {
	'common/disasters/zz_test_disasters.txt': `test_disaster = {
	on_start = test_events.1
	on_end = "test_events.2"
	can_start = {
		always = yes
	}
}
`,
	'common/ages/zz_test_ages.txt': `age_of_tests = {
	start = 1444
	papacy = 1.0
	religious_conflicts = yes
	can_start = {
		always = yes
	}
	objectives = {
		obj_first = {
			always = yes
		}
	}
	abilities = {
		ab_first = {
			modifier = {
				num_of_age_rewards = 1
			}
			ai_will_do = {
				factor = 1
			}
			rule = {
				x = 1
			}
		}
	}
	absolutism = {
		harsh_treatment = 5
	}
}
`,
	'common/ideas/zz_test_ideas.txt': `test_ideas = {
	category = ADM
	start = {
		global_tax_modifier = 0.1
	}
	bonus = {
		stability_cost_modifier = -0.1
	}
	trigger = {
		always = yes
	}
	idea_one = {
		land_morale = 0.1
	}
	idea_two = {
		discipline = 0.05
	}
	idea_three = {
		prestige = 1
	}
	idea_nested = {
		production_efficiency = 0.1
		potential = { always = yes }
	}
	ai_will_do = {
		factor = 1
	}
}
`,
	'common/holy_orders/zz_test_orders.txt': `test_order = {
	icon = GFX_holy_order_test
	color = { 200 40 40 }
	cost = 50
	cost_type = adm_power
	localization = "TEST_ORDER"
	modifier = {
		local_missionary_strength = 0.01
	}
	trigger = {
		always = yes
	}
}
test_order_plain = {
	cost = 10
}
`,
	'common/natives/zz_test_natives.txt': `test_natives = {
	graphical_culture = northamericagfx
	unit = native_indian_archer
	icon = 2
	color = { 10 120 60 }
	provinces = {
		1 2
	}
}
`,
	'events/zz_test_disaster_events.txt': `namespace = test_events
country_event = {
	id = test_events.1
	title = test_events.1.t
	trigger = { has_disaster = test_disaster }
	option = {
		name = test_events.1.a
		end_disaster = test_disaster
		set_country_flag = test_disasters_seen
	}
}
`,
	'common/government_reforms/zz_test_reforms.txt': `test_reform = {
	icon = "crown"
	monarchy = yes
	modifiers = {
		global_tax_modifier = 0.05
	}
	potential = {
		always = yes
	}
}
`,
	'common/static_modifiers/zz_test_static.txt': `test_static = {
	land_morale = 0.1
	tax_income = 1
	tax_income = 2
	nested = { a = 1 }
}
`
};

/** Writes the files into the project folder. */
export async function writeEditorFixture(mod) {
	for (const [file, text] of Object.entries(EDITOR_FILES)) {
		await mkdir(path.dirname(path.join(mod, file)), { recursive: true });
		await writeFile(path.join(mod, file), text);
	}
}
