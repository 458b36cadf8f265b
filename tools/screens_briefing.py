def briefing(): pass
