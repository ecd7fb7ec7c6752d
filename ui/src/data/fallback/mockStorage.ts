// The browser fallback store: the same records as the database, kept as JSON texts in local storage.
// All operations are synchronous; pages reach them through the stores in ../stores, never directly.
import { BESTIARY, CHARACTERS, CULTURES, FACTIONS, ITEMS, LOCATIONS, MAGIC_SYSTEMS, TIMELINE_EVENTS } from "../kinds";
import type { Character, EncyclopediaEntry } from "../records";
import { fallbackKindStore } from "./encyclopedia";
import * as library from "./library";
import * as profile from "./profile";
import * as workspace from "./workspace";

const characters = fallbackKindStore<Character>(CHARACTERS);
const locations = fallbackKindStore<EncyclopediaEntry>(LOCATIONS);
const items = fallbackKindStore<EncyclopediaEntry>(ITEMS);
const factions = fallbackKindStore<EncyclopediaEntry>(FACTIONS);
const magicSystems = fallbackKindStore<EncyclopediaEntry>(MAGIC_SYSTEMS);
const cultures = fallbackKindStore<EncyclopediaEntry>(CULTURES);
const timelineEvents = fallbackKindStore<EncyclopediaEntry>(TIMELINE_EVENTS);
const bestiary = fallbackKindStore<EncyclopediaEntry>(BESTIARY);

export const mockStorage = {
  getNovels: library.getNovels,
  saveNovel: library.saveNovel,
  updateNovel: library.updateNovel,
  deleteNovel: library.deleteNovel,

  getChapters: library.getChapters,
  saveChapter: library.saveChapter,
  deleteChapter: library.deleteChapter,

  getCharacters: characters.getOwn,
  saveCharacter: characters.save,
  updateCharacter: characters.update,
  deleteCharacter: characters.remove,
  getAllCharacters: characters.getAll,

  getSettings: profile.getSettings,
  updateSettings: profile.updateSettings,

  getDailyStats: profile.getDailyStats,
  updateDailyWriting: profile.updateDailyWriting,
  validateStreak: profile.validateStreak,
  checkGoalReached: profile.checkGoalReached,
  setDailyGoal: profile.setDailyGoal,
  getTodayProgress: profile.getTodayProgress,

  getLocations: locations.getForNovel,
  saveLocation: locations.save,
  updateLocation: locations.update,
  deleteLocation: locations.remove,
  getAllLocations: locations.getAll,

  getItems: items.getForNovel,
  saveItem: items.save,
  updateItem: items.update,
  deleteItem: items.remove,
  getAllItems: items.getAll,

  getFactions: factions.getForNovel,
  saveFaction: factions.save,
  updateFaction: factions.update,
  deleteFaction: factions.remove,
  getAllFactions: factions.getAll,

  getMagicSystems: magicSystems.getForNovel,
  saveMagicSystem: magicSystems.save,
  updateMagicSystem: magicSystems.update,
  deleteMagicSystem: magicSystems.remove,
  getAllMagicSystems: magicSystems.getAll,

  getCultures: cultures.getForNovel,
  saveCulture: cultures.save,
  updateCulture: cultures.update,
  deleteCulture: cultures.remove,
  getAllCultures: cultures.getAll,

  getTimelineEvents: timelineEvents.getForNovel,
  saveTimelineEvent: timelineEvents.save,
  updateTimelineEvent: timelineEvents.update,
  deleteTimelineEvent: timelineEvents.remove,
  getAllTimelineEvents: timelineEvents.getAll,

  getBestiary: bestiary.getForNovel,
  saveBestiaryEntry: bestiary.save,
  updateBestiaryEntry: bestiary.update,
  deleteBestiaryEntry: bestiary.remove,
  getAllBestiary: bestiary.getAll,

  getNotes: workspace.getNotes,
  saveNote: workspace.saveNote,
  updateNote: workspace.updateNote,
  deleteNote: workspace.deleteNote,
  clearNotes: workspace.clearNotes,

  getSnapshots: workspace.getSnapshots,
  saveSnapshot: workspace.saveSnapshot,
  deleteSnapshot: workspace.deleteSnapshot,

  getEdges: workspace.getEdges,
  saveEdges: workspace.saveEdges,

  getLexicon: workspace.getLexicon,
  saveLexicon: workspace.saveLexicon,
  deleteLexicon: workspace.deleteLexicon,

  saveWorldRelationshipsBackup: workspace.saveWorldRelationshipsBackup,
};
