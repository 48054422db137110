"""A table of scenarios by name, filled by a decorator: every scenario module keeps one."""


def scenario_registry():
    """Returns the table and the decorator `@scenario("name")` that adds a function to it."""
    table = {}

    def scenario(name):
        def register(function):
            table[name] = function
            return function
        return register

    return table, scenario
