import { EmptyPage } from "@/app/EmptyPage";
import { mountPage } from "@/app/mountPage";

mountPage(EmptyPage);
