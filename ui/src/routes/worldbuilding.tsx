import { mountPage } from "@/app/mountPage";
import { WorldbuildingPage } from "@/world";

mountPage(WorldbuildingPage);
