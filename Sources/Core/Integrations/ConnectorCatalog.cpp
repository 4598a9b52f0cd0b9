#include "Core/Integrations/ConnectorCatalog.h"

#include "Core/Integrations/AppSlug.h"
#include "Core/Support/Text.h"

namespace velkin {

namespace {

struct Entry {
    const char* name;
    const char* detail;
};

// Display order: the most asked-for first, then alphabetically.
constexpr Entry entries[] = {
    { "Notion", "Search Notion pages and databases, read content, then create, update, comment on, organize, or attach uploaded files to pages, blocks, and rows." },
    { "Linear", "Search and read Linear issues, projects, and cycles, then create, update, assign, label, or comment on issues." },
    { "GitHub", "Search repositories, issues, pull requests, and code, then open, comment on, label, review, or close issues and pull requests." },
    { "Google Docs", "Find and read Google Docs, then create documents, insert or replace text, and apply formatting." },
    { "Google Calendar", "Read calendars and events, find free time, then create, update, move, or cancel events and send invitations." },
    { "LinkedIn", "Read your LinkedIn profile and connections, then draft and publish posts with approval." },
    { "Slack", "Search Slack channels and messages, read threads, then post, reply, react, or send direct messages with approval." },
    { "Gmail", "Search and read Gmail, manage labels and drafts, fetch attachments and contacts, then reply, forward, or send email with approval." },
    { "Google Sheets", "Find and read spreadsheets, look up and filter rows, then add, update, or format rows, cells, and sheets." },
    { "Google Drive", "Search Google Drive files and folders, read and download content, then upload, move, rename, or share files." },
    { "Obsidian", "Use a local Markdown vault through Velkin's Obsidian skill. No Composio account required." },
    { "Airtable", "List bases and tables, search and read records, then create, update, or delete records and fields." },
    { "Apaleo", "Read properties, reservations, and availability, then create or change bookings and guest folios." },
    { "Asana", "Search tasks, projects, and workspaces, then create, assign, update, comment on, or complete tasks." },
    { "Attio", "Search people, companies, and lists, read records and notes, then create or update records and add notes." },
    { "Basecamp", "Read projects, to-dos, and message boards, then create to-dos, post messages, and comment." },
    { "Bitbucket", "Search repositories, branches, and pull requests, then comment on, approve, or merge pull requests." },
    { "Blackbaud", "Read constituents, gifts, and campaigns, then add or update constituent records and notes." },
    { "Boldsign", "List documents and templates, check signing status, then send documents for signature or remind signers." },
    { "Box", "Search Box files and folders, read and download content, then upload, move, share, or comment on files." },
    { "Cal.com", "Read your booking pages and scheduled bookings, check availability on your calendar, then create, reschedule, or cancel bookings." },
    { "Calendly", "Read event types and scheduled meetings from your calendar, then share scheduling links or cancel invitee events." },
    { "Canva", "Search and open your Canva designs and folders, then create designs from templates and export them." },
    { "Capsule CRM", "Search contacts, organisations, and opportunities, then create or update records, tasks, and notes." },
    { "ClickUp", "Search tasks, lists, and spaces, then create, assign, update, comment on, or close tasks." },
    { "Confluence", "Search and read Confluence spaces and pages, then create, update, or comment on pages." },
    { "Dynamics 365", "Search accounts, contacts, leads, and opportunities, then create or update records and activities." },
    { "Eventbrite", "Read your events, ticket classes, orders, and attendees, then create or update events." },
    { "Excel", "Open workbooks in OneDrive or SharePoint, read worksheets and tables, then add rows and update cells." },
    { "Exist", "Read your tracked attributes, moods, and correlations, then log values and tags for a day." },
    { "Facebook", "Read your Pages, posts, and comments, then publish posts or reply to comments with approval." },
    { "Fathom", "Search recorded meetings, read transcripts, summaries, and action items." },
    { "Figma", "Open Figma files, read frames, components, and comments, then post comments or export images." },
    { "Freeagent", "Read contacts, invoices, bills, and bank transactions, then create invoices and log expenses." },
    { "FreshBooks", "Read clients, invoices, and expenses, then create or send invoices and record payments." },
    { "GitLab", "Search projects, issues, and merge requests, then open, comment on, label, or close issues and merge requests." },
    { "Gong", "Search recorded calls, read transcripts and deal activity, and pull call stats." },
    { "Google Ads", "Read campaigns, ad groups, and performance reports, then pause, enable, or adjust budgets with approval." },
    { "Google Analytics", "Read properties and run reports on traffic, audiences, events, and conversions." },
    { "Gorgias", "Search support tickets and customers, then reply to, tag, assign, or close tickets." },
    { "Greenhouse", "Read jobs, candidates, and applications, then add notes, move stages, or schedule interviews." },
    { "Gumroad", "Read products, sales, and subscribers, then update products or create offer codes." },
    { "Harvest", "Read projects, clients, and timesheets, then log time entries and expenses." },
    { "HubSpot", "Search contacts, companies, deals, and tickets, then create or update records, tasks, and notes." },
    { "Hugging Face", "Search models, datasets, and Spaces, read model cards, and inspect repositories." },
    { "Instagram", "Read your business account's posts, comments, and insights, then reply to comments or publish posts with approval." },
    { "Intercom", "Search conversations, contacts, and articles, then reply to, assign, tag, or close conversations." },
    { "Jira", "Search issues with JQL, read projects and boards, then create, update, transition, assign, or comment on issues." },
    { "Kit", "Read subscribers, tags, forms, and broadcasts, then add or tag subscribers and draft broadcasts." },
    { "Linkhut", "Search and read your saved bookmarks and tags, then add, edit, or delete bookmarks." },
    { "Mailchimp", "Read audiences, campaigns, and reports, then add or update subscribers and create campaign drafts." },
    { "Microsoft Teams", "Read teams, channels, and chats, then post messages, reply in threads, or schedule meetings." },
    { "Miro", "Open Miro boards, read sticky notes, shapes, and frames, then add or update items." },
    { "Monday", "Search boards, groups, and items, then create or update items, change columns, and post updates." },
    { "Moneybird", "Read contacts, invoices, and financial mutations, then create or send sales invoices." },
    { "Mural", "Open murals and rooms, read widgets and sticky notes, then add or update content." },
    { "NotebookLM", "List notebooks and their sources, then ask questions and read answers grounded in your sources." },
    { "Omnisend", "Read contacts, campaigns, and automations, then add or update contacts and send events." },
    { "OneDrive", "Search OneDrive files and folders, read and download content, then upload, move, rename, or share files." },
    { "Outlook", "Search and read mail, calendar events, and contacts, then reply, send email, or schedule events with approval." },
    { "PagerDuty", "Read incidents, services, and on-call schedules, then acknowledge, resolve, or add notes to incidents." },
    { "Pinterest", "Read your boards and pins, then create boards and save or publish pins." },
    { "Pinterest Ads", "Read ad accounts, campaigns, and performance reports, then pause or adjust campaigns with approval." },
    { "Prisma", "Read Prisma Data Platform projects, environments, and databases, and inspect their settings." },
    { "Productboard", "Search features, notes, and objectives, then create notes or update features." },
    { "Pushbullet", "Read your devices and recent pushes, then send notes, links, or files to your devices." },
    { "QuickBooks", "Read customers, invoices, bills, and reports, then create invoices and record payments or expenses." },
    { "Reddit", "Search subreddits and posts, read threads and comments, then post or comment with approval." },
    { "Reddit Ads", "Read ad accounts, campaigns, and performance reports, then pause or adjust campaigns with approval." },
    { "Roam", "Search your Roam graph, read pages and blocks, then create pages or add blocks." },
    { "Salesforce", "Run searches and SOQL queries on accounts, contacts, leads, and opportunities, then create or update records." },
    { "Sentry", "Search issues and events across projects, read stack traces, then resolve, assign, or comment on issues." },
    { "Servicem8", "Read jobs, clients, and schedules, then create jobs, add notes, or update job status." },
    { "SharePoint", "Search sites, lists, and document libraries, read files and items, then upload files or update list items." },
    { "Shippo", "Read shipments, rates, and tracking, then create labels or track packages." },
    { "Slackbot", "Send yourself reminders and notes in Slack through Slackbot." },
    { "Splitwise", "Read groups, friends, balances, and expenses, then add or settle shared expenses." },
    { "Square", "Read payments, orders, customers, and catalogue items, then create orders, invoices, or customers." },
    { "Stack Exchange", "Search questions and answers across Stack Exchange sites and read full threads." },
    { "Stripe", "Read customers, payments, subscriptions, and invoices, then create invoices, refunds, or payment links with approval." },
    { "Supabase", "List projects, tables, and functions, run read queries, and inspect logs and settings." },
    { "Ticketmaster", "Search events, venues, and attractions, and read dates, prices, and availability." },
    { "Ticktick", "Read lists and tasks, then create, update, or complete tasks." },
    { "TikTok Ads", "Read ad accounts, campaigns, and performance reports, then pause or adjust campaigns with approval." },
    { "Timely", "Read projects and logged hours, then log or update time entries." },
    { "Todoist", "Read projects, sections, and tasks, then create, update, schedule, or complete tasks." },
    { "Trello", "Search boards, lists, and cards, then create, move, label, assign, or comment on cards." },
    { "Twitch", "Read channels, streams, clips, and followers, then update stream info or create clips." },
    { "Typeform", "Read forms and responses, then create forms or summarise answers." },
    { "WakaTime", "Read your coding activity, projects, languages, and daily summaries." },
    { "Webex", "Read rooms, messages, and meetings, then send messages or schedule meetings." },
    { "WhatsApp", "Send WhatsApp Business messages and templates, and read message status, with approval." },
    { "Wrike", "Search folders, projects, and tasks, then create, assign, update, or comment on tasks." },
    { "Yandex", "Search the web through Yandex and read results." },
    { "YNAB", "Read budgets, accounts, categories, and transactions, then add or categorise transactions." },
    { "YouTube", "Search videos and channels, read your playlists and comments, then add videos to playlists or reply to comments." },
    { "Zendesk", "Search tickets, users, and help center articles, then reply to, assign, tag, or solve tickets." },
    { "Zeplin", "Read projects, screens, and components, and post comments on screens." },
    { "Zoho", "Read Zoho CRM leads, contacts, accounts, and deals, then create or update records." },
    { "Zoho Bigin", "Read contacts, companies, and pipelines, then create or update deals and tasks." },
    { "Zoho Books", "Read customers, invoices, bills, and expenses, then create invoices and record payments." },
    { "Zoho Desk", "Search tickets and contacts, then reply to, assign, or close tickets." },
    { "Zoho Inventory", "Read items, stock levels, and sales orders, then create orders or adjust stock." },
    { "Zoho Invoice", "Read customers, invoices, and estimates, then create or send invoices." },
    { "Zoho Mail", "Search and read Zoho Mail, then reply, forward, or send email with approval." },
    { "Zoom", "Read meetings, recordings, and transcripts, then schedule, update, or cancel meetings." },
};

constexpr QStringView obsidianName = u"Obsidian";

} // namespace

QString connectorSlug(const Connector& connector)
{
    return ConnectorCatalog::slugOverrides().value(connector.name, AppSlug::plain(connector.name));
}

namespace ConnectorCatalog {

const QList<Connector>& connectors()
{
    static const QList<Connector> catalogue = [] {
        QList<Connector> list;
        for (const Entry& entry : entries) {
            const QString name = QString::fromUtf8(entry.name);
            list.append({ name, QString::fromUtf8(entry.detail),
                name == obsidianName ? Connector::Kind::LocalSkill : Connector::Kind::Composio });
        }
        return list;
    }();
    return catalogue;
}

const QMap<QString, QString>& slugOverrides()
{
    static const QMap<QString, QString> overrides {
        { QStringLiteral("Cal.com"), QStringLiteral("cal") },
        { QStringLiteral("Capsule CRM"), QStringLiteral("capsule_crm") },
        { QStringLiteral("Google Analytics"), QStringLiteral("google_analytics") },
        { QStringLiteral("Hugging Face"), QStringLiteral("hugging_face") },
        { QStringLiteral("Microsoft Teams"), QStringLiteral("microsoft_teams") },
        { QStringLiteral("NotebookLM"), QStringLiteral("notebook_lm") },
        { QStringLiteral("OneDrive"), QStringLiteral("one_drive") },
        { QStringLiteral("Pinterest Ads"), QStringLiteral("pinterest_ads") },
        { QStringLiteral("Reddit Ads"), QStringLiteral("reddit_ads") },
        { QStringLiteral("SharePoint"), QStringLiteral("share_point") },
        { QStringLiteral("Stack Exchange"), QStringLiteral("stack_exchange") },
        { QStringLiteral("TikTok Ads"), QStringLiteral("tiktok_ads") },
        { QStringLiteral("Zoho Bigin"), QStringLiteral("zoho_bigin") },
        { QStringLiteral("Zoho Books"), QStringLiteral("zoho_books") },
        { QStringLiteral("Zoho Desk"), QStringLiteral("zoho_desk") },
        { QStringLiteral("Zoho Inventory"), QStringLiteral("zoho_inventory") },
        { QStringLiteral("Zoho Invoice"), QStringLiteral("zoho_invoice") },
        { QStringLiteral("Zoho Mail"), QStringLiteral("zoho_mail") },
    };
    return overrides;
}

QList<Connector> matches(QStringView query)
{
    const QString text = Text::trimmedWhitespaceAndNewlines(query).toLower();
    if (text.isEmpty())
        return connectors();
    QList<Connector> shown;
    for (const Connector& candidate : connectors()) {
        if (candidate.name.toLower().contains(text) || candidate.detail.toLower().contains(text))
            shown.append(candidate);
    }
    return shown;
}

std::optional<Connector> connector(const QString& slug)
{
    for (const Connector& candidate : connectors()) {
        if (candidate.kind == Connector::Kind::Composio && connectorSlug(candidate) == slug)
            return candidate;
    }
    return std::nullopt;
}

std::optional<QString> composioSlug(QStringView appName)
{
    const QString typed = Text::trimmedWhitespaceAndNewlines(appName).toLower();
    const QString plain = AppSlug::plain(typed);
    for (const Connector& candidate : connectors()) {
        if (candidate.kind != Connector::Kind::Composio)
            continue;
        const QString candidateSlug = connectorSlug(candidate);
        if (candidateSlug == typed || AppSlug::plain(candidate.name) == plain || AppSlug::plain(candidateSlug) == plain)
            return candidateSlug;
    }
    return std::nullopt;
}

QString slug(QStringView appName, const AppDirectory& directory)
{
    if (std::optional<QString> exact = directory.exactSlug(appName))
        return *exact;
    if (std::optional<QString> known = composioSlug(appName))
        return *known;
    if (std::optional<QString> matching = directory.slug(appName))
        return *matching;
    return AppSlug::plain(Text::trimmedWhitespaceAndNewlines(appName));
}

QString name(const QString& slug, const AppDirectory& directory)
{
    if (std::optional<QString> named = directory.name(slug))
        return *named;
    if (std::optional<Connector> known = connector(slug))
        return known->name;
    return slug;
}

} // namespace ConnectorCatalog

QString CatalogueAppNames::name(const QString& slug) const
{
    return ConnectorCatalog::name(slug, m_directory);
}

QString CatalogueAppNames::slug(QStringView app) const
{
    return ConnectorCatalog::slug(app, m_directory);
}

QList<AppNames::ServerApp> CatalogueAppNames::serverApps() const
{
    QList<ServerApp> apps;
    for (const Connector& connector : ConnectorCatalog::connectors()) {
        if (connector.kind == Connector::Kind::Composio)
            apps.append({ connectorSlug(connector), connector.name });
    }
    return apps;
}

} // namespace velkin
