import { mountPage } from "@/app/mountPage";
import { SettingsPage } from "@/settings/SettingsPage";

mountPage(SettingsPage);
