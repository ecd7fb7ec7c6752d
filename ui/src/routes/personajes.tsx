import { mountPage } from "@/app/mountPage";
import { CharactersPage } from "@/characters";

mountPage(CharactersPage);
